#pragma once
// What the dialog tests share: the program's resources with the dialog
// templates, a temporary installation with its settings files, a scripted
// prompt, and helpers to run a dialog without a nested event loop.

#include "core/testing/programfolder.h"
#include "platform/gui/colorscheme.h"
#include "platform/resourcemodule.h"
#include "platform/testing/scriptedprompt.h"
#include "window/gui/dialogenvironment.h"

#include <QAbstractButton>
#include <QDialog>

#include <gtest/gtest.h>

class DialogTest : public ::testing::Test
{
protected:
    DialogTest();

    DialogEnvironment environment() const;

    // Shows the dialog as its caller's exec() would, runs its opening.
    static void open(QDialog &dialog);
    // Clicks the button with the id (it must exist and be enabled).
    static void click(QDialog &dialog, int id);
    static void setText(QDialog &dialog, int id, const QString &text);
    static QString text(const QDialog &dialog, int id);
    static void pressEscape(QDialog &dialog);
    // Checks that nothing is cut or touching, then saves a picture of the
    // dialog when VARNEX_SCREENSHOT_DIR names a folder.
    static void screenshot(QDialog &dialog, const QString &name);

    platform::ResourceModule resources{QStringLiteral("VarnexExe")};
    CColorScheme scheme;
    ProgramFolder folder;
    platform::ScriptedPrompt prompt;
};
