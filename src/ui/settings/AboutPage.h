#pragma once

#include "ui/settings/SettingsContext.h"

#include <QString>
#include <QUrl>

#include <vector>

class QWidget;

namespace nimbrel {

// One open-source library the program is linked with.
struct Acknowledgement {
    QString name;
    QString license;
    QUrl source;
};
const std::vector<Acknowledgement>& acknowledgements();

QString aboutVersionText();
QString aboutCopyrightText();

// The program, its support and privacy links, and what it is built with.
QWidget* makeAboutPage(const SettingsContext& context);

} // namespace nimbrel
