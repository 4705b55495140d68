#include "ui/kit/WindowBuffer.h"

#include <QBackingStore>
#include <QImage>
#include <QThreadPool>
#include <QWidget>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace nimbrel {

void prepareWindowBuffer(QWidget& window)
{
    if (window.isVisible())
        return;
    window.winId(); // the buffer belongs to the native window
    QBackingStore* store = window.backingStore();
    if (store == nullptr)
        return;
    store->resize(window.size());
    const auto* image = dynamic_cast<const QImage*>(store->paintDevice());
    if (image == nullptr || image->isNull())
        return;
    // Faulting pages in leaves what they hold as it is: the thread may still
    // be at work when the first paint begins.
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const auto first = std::uintptr_t(image->constBits()) & ~(page - 1);
    const auto end = std::uintptr_t(image->constBits()) + std::uintptr_t(image->sizeInBytes());
    QThreadPool::globalInstance()->start(
        [first, end] { madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE); });
}

} // namespace nimbrel
