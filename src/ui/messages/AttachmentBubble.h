#pragma once

#include "model/MessageAttachment.h"
#include "ui/kit/KitButton.h"

#include <QImage>
#include <QUrl>

#include <functional>
#include <optional>

namespace nimbrel {

class ImageCache;
class KitSpinner;

// One MMS part in a message: its preview with the kind's badge (a veil
// while the full part downloads, "Retry" after a failed fetch), or, without
// a preview that decodes, a small chip naming its kind. The preview opens
// the full part (fetching it first), and saves a copy of it.
class AttachmentBubble : public KitButton {
    Q_OBJECT
public:
    enum class FetchState { none, downloading, failed };
    struct Wiring {
        // The part as the conversation holds it now (its file arrives later); read in a binding.
        std::function<MessageAttachment()> current;
        std::function<FetchState()> fetchState;
        // Asks the phone for the full part; false without an open conversation.
        std::function<bool(const MessageAttachment&)> fetch;
        std::function<void(const QUrl&, QWidget* from)> preview;
        std::function<void(const QUrl&, const QString& suggestedName, QWidget* from)> save;
        std::function<void()> focused; // the keyboard reached it
    };

    AttachmentBubble(Theme& theme, ImageCache& images, MessageAttachment attachment, bool isFromMe, double textScale,
                     bool isPending, Wiring wiring, QWidget* parent = nullptr);

    static QString kindSymbol(const QString& kindLabel);
    // The kind, then "." and the extension when the file has one.
    static QString suggestedName(const QString& kindLabel, const QUrl& file);

    QString kindLabel() const;
    bool showsThumbnail() const { return !picture_.isNull(); }
    bool canFetch() const;
    bool canSave() const;
    QString helpText() const;
    FetchState fetchState() const { return fetchState_; }

    void open();
    void save();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void follow(const MessageAttachment& now);
    void request();
    void partArrived(const QUrl& file);
    QSize thumbnailSize() const;
    QFont chipFont() const;

    ImageCache& images_;
    MessageAttachment attachment_;
    bool isFromMe_;
    double scale_;
    bool isPending_;
    Wiring wiring_;
    QImage picture_;
    bool decodeFailed_ = false;
    FetchState fetchState_ = FetchState::none;
    KitSpinner* spinner_ = nullptr; // over the veil while the part downloads
    bool didRequestFetch_ = false;
    bool didRequestSave_ = false;
};

} // namespace nimbrel
