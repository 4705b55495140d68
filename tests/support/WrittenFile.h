#pragma once

#include "support/TempFolder.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

namespace nimbrel::testing {

// A file of `folder` that holds `bytes`; the test fails when it cannot be written.
inline QString writeFile(const TempFolder& folder, const QString& name, const QByteArray& bytes)
{
    QFile out(folder.file(name));
    EXPECT_TRUE(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size()) << qPrintable(out.fileName());
    return out.fileName();
}

} // namespace nimbrel::testing
