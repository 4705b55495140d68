#include "ui/settings/SettingsDetail.h"

#include "ui/settings/SettingsRows.h"

#include <QApplication>
#include <QScrollBar>

namespace nimbrel {

SettingsDetail::SettingsDetail(MakePage makePage, QSize size, QWidget* parent)
    : ScrollRoom(parent)
    , makePage_(std::move(makePage))
{
    setFixedSize(size);
    // Until it is shown the viewport keeps a stand-in size, and the page's
    // wrapped texts would be measured for it first and then again.
    viewport()->resize(size);
    hold(makePage_(tab_));
    connect(qApp, &QApplication::focusChanged, this, &SettingsDetail::follow);
}

SettingsDetail::~SettingsDetail()
{
    // The page goes after this part: a focused control handing on the focus must not reach it.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

void SettingsDetail::show(SettingsTab tab)
{
    if (tab == tab_)
        return;
    tab_ = tab;
    QWidget* fresh = makePage_(tab);
    delete takeWidget();
    hold(fresh);
    fresh->show();
    verticalScrollBar()->setValue(0);
}

void SettingsDetail::follow(QWidget* old, QWidget* now)
{
    if (now == nullptr || widget() == nullptr || !widget()->isAncestorOf(now))
        return;
    SettingsRowFrame* row = enclosingSettingsRow(now);
    if (row == nullptr || row == enclosingSettingsRow(old))
        return;
    ensureWidgetVisible(row, 0, 12);
}

} // namespace nimbrel
