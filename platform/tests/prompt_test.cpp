/*
 * Tests ScriptedPrompt through the free askQuestion and showMessage calls: scripted answers, the
 * fallback once the script is empty, recording of texts, and reinstalling the outer prompt when a
 * nested one ends.
 */
#include "platform/prompt.h"
#include "platform/testing/scriptedprompt.h"

#include "platform/testing/qtprinters.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Prompt, ScriptedAnswersAndRecordsTexts)
{
    ScriptedPrompt p;
    p.script({AnswerYes});
    EXPECT_EQ(askQuestion("Laden?"), AnswerYes);
    showMessage("Fehler");
    // The only scripted answer was used by the first question, so this YesNoCancel question gets
    // the fallback Cancel.
    EXPECT_EQ(askQuestion("Noch einmal?", PromptButtons::YesNoCancel), AnswerCancel);
    EXPECT_EQ(p.texts, QStringList({"Laden?", "Fehler", "Noch einmal?"}));
}

TEST(Prompt, NestedScriptsRestoreTheOuterOne)
{
    ScriptedPrompt outer;
    {
        ScriptedPrompt inner;
        showMessage("innen");
        EXPECT_EQ(inner.texts.size(), 1);
    }
    // With inner destroyed, outer is the installed prompt again, so it holds only "aussen" and
    // never saw "innen".
    showMessage("aussen");
    EXPECT_EQ(outer.texts, QStringList({"aussen"}));
}
