/*
 * Gives tests one place to queue answers for message boxes, common dialogs and custom dialogs, and
 * to read back what was shown. Each queue and record lives in its own facility (MessageBoxes,
 * CommonDialogScript, DialogScript), and nothing is stored here. Reset clears every queue, while
 * ForgetShown clears only the records of what was shown, so answers already queued stay for later
 * dialogs.
 */
#include "testing/ScriptedAnswers.h"

#include <utility>

void ScriptedAnswers::AnswerBox(int answer)
{
    MessageBoxes::AnswerNext(answer);
}

void ScriptedAnswers::AnswerCommonDialog(int result, const char* value)
{
    CommonDialogScript::AnswerNext(result, value);
}

void ScriptedAnswers::OnDialog(UINT templateId, DialogScript::Action action)
{
    DialogScript::OnNext(templateId, std::move(action));
}

void ScriptedAnswers::Reset()
{
    MessageBoxes::ClearScript();
    MessageBoxes::ClearShown();
    CommonDialogScript::Clear();
    DialogScript::Clear();
}

void ScriptedAnswers::ForgetShown()
{
    MessageBoxes::ClearShown();
    CommonDialogScript::ClearShown();
    DialogScript::ClearShown();
}

const std::vector<MessageBoxRequest>& ScriptedAnswers::ShownBoxes()
{
    return MessageBoxes::Shown();
}

std::vector<CString> ScriptedAnswers::ShownTexts(const char* caption)
{
    // Only boxes whose caption matches exactly are kept, in the order shown; an empty vector means
    // none matched.
    std::vector<CString> texts;
    for (const MessageBoxRequest& box : ShownBoxes())
        if (box.caption == caption)
            texts.push_back(box.text);
    return texts;
}

const std::vector<CommonDialogRequest>& ScriptedAnswers::ShownCommonDialogs()
{
    return CommonDialogScript::Shown();
}

const std::vector<UINT>& ScriptedAnswers::ShownDialogs()
{
    return DialogScript::Shown();
}

const std::vector<UINT>& ScriptedAnswers::UnansweredDialogs()
{
    return DialogScript::Unexpected();
}
