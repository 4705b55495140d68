#include "state/AlbumArtRequests.h"

#include <gtest/gtest.h>

using namespace nimbrel;
using namespace Qt::StringLiterals;

namespace {

QString artUrl(int i)
{
    return u"kdeconnect://art/"_s + QString::number(i);
}

QUrl artFile(int i)
{
    return QUrl::fromLocalFile(u"/cache/art-"_s + QString::number(i) + u".img"_s);
}

} // namespace

TEST(AlbumArtRequests, AsksForEachPictureOnceUntilItsTransferFails)
{
    AlbumArtRequests requests;
    const QList<MediaArtRequest> candidates {{u"A"_s, artUrl(1)}, {u"B"_s, artUrl(1)}, {u"C"_s, artUrl(2)}};
    EXPECT_EQ(requests.takeUnrequested(candidates), (QList<MediaArtRequest> {{u"A"_s, artUrl(1)}, {u"C"_s, artUrl(2)}}));
    EXPECT_TRUE(requests.takeUnrequested(candidates).isEmpty());
    requests.forget(artUrl(2));
    EXPECT_EQ(requests.takeUnrequested(candidates), (QList<MediaArtRequest> {{u"C"_s, artUrl(2)}}));
    requests.clear();
    EXPECT_EQ(requests.takeUnrequested(candidates).size(), 2);
}

TEST(AlbumArtRequests, ArtPushedOutOfTheMemoryIsAskedForAgain)
{
    MediaState media {.players = {{.name = u"Music"_s, .albumArtUrl = artUrl(0)}}, .supportsAlbumArtPayload = true};
    AlbumArtRequests requests;
    for (int i = 0; i < 32; ++i) {
        requests.takeUnrequested({{u"Music"_s, artUrl(i)}});
        EXPECT_EQ(requests.store(media, artUrl(i), artFile(i)), std::nullopt);
    }
    EXPECT_TRUE(requests.takeUnrequested(media.artRequests()).isEmpty());

    // A 33rd picture pushes out the first, which the player still shows.
    requests.takeUnrequested({{u"Video"_s, artUrl(32)}});
    EXPECT_EQ(requests.store(media, artUrl(32), artFile(32)), artFile(0));
    EXPECT_EQ(requests.takeUnrequested(media.artRequests()), (QList<MediaArtRequest> {{u"Music"_s, artUrl(0)}}));
}
