#pragma once
// The designer's steps as the road tells its step watch of them (DesignerRoad::WatchSteps): a
// step starts with the user's press or entry and ends when the program waits for the user again.

#include "DesignerRoad.h"
#include "DialogHand.h"

#include <functional>
#include <utility>

namespace DesignerRoad::Steps
{
// The watch the road tells; none when null.
StepWatch*& Watch();

inline void Starts(const char* step)
{
    if (Watch())
        Watch()->Starts(step);
}

inline void Waits()
{
    if (Watch())
        Watch()->Waits();
}

// A step the dialog stays open after: it ends when the program has answered it, or earlier at a
// dialog it opens.
inline void Step(const char* step, const std::function<void()>& action)
{
    Starts(step);
    action();
    Waits();
}

// The modal dialog of the template, as AtDialog; the program waits for the user once it shows.
inline void AtShownDialog(UINT templateId, std::function<void(CDialog&)> actions)
{
    DialogHand::AtDialog(templateId, [actions = std::move(actions)](CDialog& dialog) {
        Waits();
        actions(dialog);
    });
}
} // namespace DesignerRoad::Steps
