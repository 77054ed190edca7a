#pragma once
// What the designer's window tests share: the application started on a form
// in a temporary folder, mouse clicks and drags on the view, and answers to
// the modal dialogs a command opens.

#include "designer/gui/formwerkapp.h"
#include "designer/gui/formwerkdoc.h"
#include "designer/gui/formwerkview.h"
#include "platform/testing/scriptedprompt.h"

#include <QDialog>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

namespace designer_testing {

// Sends a left-button press, move and release (or just press and release).
void click(QWidget *widget, const QPoint &at);
void drag(QWidget *widget, const QPoint &from, const QPoint &to);
// Runs `act` on the modal dialog the next command shows, once it shows.
void onNextDialog(std::function<void(QDialog *)> act);
// Clicks the button with the id in the dialog.
void clickButton(QWidget *dialog, int id);

class DesignerWindowTest : public ::testing::Test
{
protected:
    DesignerWindowTest();
    ~DesignerWindowTest() override;

    QString path(const QString &name) const { return m_dir.filePath(name); }
    // Starts the application on a new form saved under `name`.
    bool startOnNewForm(const QString &name = QStringLiteral("Neues Formular.tp1"));
    CFormwerkDoc *doc();
    CFormwerkView *view();

    platform::ScriptedPrompt prompt;
    CFormwerkApp app;

private:
    QTemporaryDir m_dir;
};

}  // namespace designer_testing
