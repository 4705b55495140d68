/*
 * Checks the wording for message attachments and the snapping of a text scale to fixed steps. A
 * label comes from one MIME type, while a summary takes the whole list and turns into a count once
 * there is more than one part. The font size uses the snapped scale, not the raw one.
 */
#include "model/MessageAttachment.h"
#include "model/MessageTextScale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace nimbrel;

TEST(MessageAttachment, LabelsByMimeType)
{
    struct Case { std::optional<QString> mime; const char* label; };
    // Case is ignored. A missing type and one without a word of its own both read as "Attachment".
    const Case cases[] = {
        {std::nullopt, "Attachment"},
        {QStringLiteral("IMAGE/JPEG"), "Photo"},
        {QStringLiteral("video/mp4"), "Video"},
        {QStringLiteral("audio/amr"), "Audio"},
        {QStringLiteral("text/X-VCard"), "Contact"},
        {QStringLiteral("application/pdf"), "Attachment"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MessageAttachment::kindLabel(c.mime), QString::fromUtf8(c.label));
}

TEST(MessageAttachment, SummarisesAllParts)
{
    EXPECT_EQ(MessageAttachment::summary({}), QStringLiteral("Attachment"));
    EXPECT_EQ(MessageAttachment::summary({std::nullopt}), QStringLiteral("Attachment"));
    EXPECT_EQ(MessageAttachment::summary({QStringLiteral("video/3gpp")}), QStringLiteral("Video"));
    // Parts of the same kind are counted too, not named as photos.
    EXPECT_EQ(MessageAttachment::summary({QStringLiteral("image/png"), QStringLiteral("image/png")}),
              QStringLiteral("2 attachments"));
    EXPECT_EQ(MessageAttachment::summary(QList<std::optional<QString>>(1234, std::nullopt)),
              QStringLiteral("1234 attachments"));
}

TEST(MessageTextScale, SnapsToTheNearestStepKeepingTheSmallerOnATie)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Values beyond the ends go to the nearest end, 0.85 or 2.0, while zero, negative, infinite
    // and NaN input is no usable scale and gives 1.0.
    const std::pair<double, double> cases[] = {
        {0.9, 0.85}, {1.08, 1.15}, {1.625, 1.5}, {1.875, 1.75}, {5.0, 2.0}, {0.01, 0.85},
        {0, 1.0},    {-1, 1.0},    {inf, 1.0},   {std::nan(""), 1.0}, {1.3, 1.3},
    };
    for (auto [value, step] : cases)
        EXPECT_EQ(messageTextScaleSnapped(value), step) << value;
    // Midway between two steps, as the decimal reads, keeps the smaller step.
    for (std::size_t i = 0; i + 1 < messageTextScaleSteps.size(); ++i) {
        // Steps such as 1.15 have no exact double, so the computed midpoint may lie a hair to
        // either side; comparing raw distances could then pick the larger step.
        const double midway = (messageTextScaleSteps[i] + messageTextScaleSteps[i + 1]) / 2;
        EXPECT_EQ(messageTextScaleSnapped(midway), messageTextScaleSteps[i]) << midway;
    }
    EXPECT_EQ(messageTextScaleSnapped(1.075), 1.0);
    EXPECT_EQ(messageTextScaleSnapped(1.0751), 1.15);
    EXPECT_TRUE(messageTextScaleIsDefault(0));
    EXPECT_TRUE(messageTextScaleIsDefault(1.05));
    EXPECT_FALSE(messageTextScaleIsDefault(1.1));
    // 1.6 is 0.1 away from 1.5 and 0.15 from 1.75, so the factor is 1.5.
    EXPECT_DOUBLE_EQ(scaledMessageFontSize(14, 1.6), 14 * 1.5);
}
