/*
 * Checks how a command's text splits at its first line feed into a status prompt and a tool tip.
 * Also checks how updateCommandActions gives each action the state from the first command map that
 * handles the action's id, skipping null maps and leaving actions without an id untouched.
 */
#include "platform/gui/commandui.h"

#include "platform/gui/templatemenu.h"

#include <QAction>

#include <gtest/gtest.h>

TEST(CommandUi, TheTextGivesPromptAndToolTip)
{
    const struct
    {
        QString text;
        QString prompt;
        QString toolTip;
    } cases[] = {
        {"Save the active document\nSave", "Save the active document", "Save"},
        {"Settings", "Settings", "Settings"},
        {"\nleading", "\nleading", "\nleading"},  // a line feed first splits nothing
        {"", "", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(platform::commandPrompt(c.text), c.prompt) << c.text.toStdString();
        EXPECT_EQ(platform::commandToolTip(c.text), c.toolTip) << c.text.toStdString();
    }
    // The tool tip part is cut to 79 characters: the 100 'a's after the line feed come back as 79.
    EXPECT_EQ(platform::commandToolTip("x\n" + QString(100, u'a')), QString(79, u'a'));
}

TEST(CommandUi, ActionsTakeTheStateOfTheFirstMapThatHasTheirCommand)
{
    platform::CommandMap view;
    platform::CommandMap frame;
    view.add(1, [] {}, [](platform::CmdUI &ui) { ui.checked = true; });
    frame.add(1, [] {}, [](platform::CmdUI &ui) { ui.enabled = false; });
    frame.add(2, [] {});
    QAction checked;
    QAction plain;
    QAction orphan;
    QAction foreign;
    platform::setCommandId(&checked, 1);
    platform::setCommandId(&plain, 2);
    platform::setCommandId(&orphan, 3);
    // The null entry in the map list is passed over. Command 1 is found in view first, so view's
    // state wins and frame's disabling is not applied: the action stays enabled and checked.
    platform::updateCommandActions({&checked, &plain, &orphan, &foreign}, {&view, nullptr, &frame});
    EXPECT_TRUE(checked.isEnabled());
    EXPECT_TRUE(checked.isChecked());
    EXPECT_TRUE(plain.isEnabled());
    // Command 2 is added without an update handler, so its action is enabled but not made
    // checkable.
    EXPECT_FALSE(plain.isCheckable());
    EXPECT_FALSE(orphan.isEnabled());  // no one handles it
    EXPECT_TRUE(foreign.isEnabled());  // no command id: left alone
}
