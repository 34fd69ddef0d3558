// The fonts that the forms and the printed page are made with: the forms'
// "MS Sans Serif" and "Arial" are Liberation Sans, "Times New Roman" is
// Liberation Serif. Without them the desktop's fallback fonts draw the texts
// wider or narrower, and a test that measures a text fails; it says first
// which fonts are missing.
#pragma once

#include <QFontDatabase>
#include <QStringList>

#include <gtest/gtest.h>

inline ::testing::AssertionResult FormFontsInstalled() {
    const QStringList installed = QFontDatabase::families();
    QStringList missing;
    for (const char* family : {"Liberation Sans", "Liberation Serif"})
        if (!installed.contains(QLatin1String(family)))
            missing << QLatin1String(family);
    if (missing.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "missing fonts: " << missing.join(QLatin1String(", ")).toStdString()
           << " (the package fonts-liberation, which scripts/install-deps installs)";
}
