// The commands that walk the undo journal: undo and redo a step or a group of steps, and go
// back or forward to a step chosen in the journal dialog.
#include "dataeditor/view/CSobrelView.h"

#include "dataeditor/grid/CSobrelGrid.h"
#include "dataeditor/app/CSobrelApp.h"
#include "dataeditor/app/LanguageText.h"
#include "dataeditor/document/CJournalDlg.h"
#include "dataeditor/document/CSobrelDoc.h"
#include "dataeditor/document/CUndoStep.h"
#include "dataeditor/view/ViewIds.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/WaitCursor.h"

// With no grid this does nothing; otherwise it stops painting and defers sizing until
// ResumeDrawing.
void CSobrelView::SuspendDrawing()
{
    if (!m_grid)
        return;
    m_grid->SetDrawingAllowed(FALSE);
    m_grid->DeferSizing(true);
}

void CSobrelView::ResumeDrawing()
{
    if (!m_grid)
        return;
    // Sizing is allowed again before drawing, so the repaint and Refresh see the final sizes.
    m_grid->DeferSizing(false);
    m_grid->SetDrawingAllowed(TRUE, TRUE);
    m_grid->Refresh();
}

bool CSobrelView::StepIs(int index, int kind) const
{
    // An index outside the journal is never a step of any kind, so callers may probe a neighbour
    // past either end.
    return index >= 0 && index < int(m_journal.size()) && m_journal[std::size_t(index)]->kind == kind;
}

// Counts how many steps, starting at index and walking in direction, form one run of row
// insertions or deletions that can be replayed together; any other step is a run of 1.
int CSobrelView::StepsAlike(int index, int direction) const
{
    const bool inserted = StepIs(index, CUndoStep::RowInserted);
    if (!inserted && !StepIs(index, CUndoStep::RowDeleted))
        return 1;
    const CUndoStep& first = *m_journal[std::size_t(index)];
    // Rows inserted at one place; rows deleted at one place, or (in journal order) each just
    // above the one deleted before.
    int shift = 0;
    // Deletions journaled at rows 10, 9, 8 walked forward give shift -1. Walked backward from 8,
    // the neighbour 9 gives shift +1, which equals -direction, so both directions accept the run.
    if (!inserted && StepIs(index + direction, CUndoStep::RowDeleted))
        shift = m_journal[std::size_t(index + direction)]->row - first.row;
    if (shift != 0 && shift != -direction)
        return 1;
    int count = 1;
    // Each further step must sit at first.row + shift * count and hold the same oldText. For
    // example, insertions at rows 5, 5, 6 give a count of 2.
    for (int n = index + direction; StepIs(n, first.kind); n += direction, ++count)
        if (const CUndoStep& step = *m_journal[std::size_t(n)];
            step.row != first.row + shift * count || step.oldText != first.oldText)
            break;
    return count;
}

// The pointers are borrowed from m_journal, which keeps the steps. The indices from to from +
// count - 1 must lie in the journal, since none are checked here.
std::vector<CUndoStep*> CSobrelView::Steps(int from, int count) const
{
    std::vector<CUndoStep*> steps;
    for (int n = from; n < from + count; ++n)
        steps.push_back(m_journal[std::size_t(n)].get());
    return steps;
}

void CSobrelView::BeginReplay()
{
    // During GoToStep, redrawEachStep is false, so drawing is suspended once for the whole walk
    // rather than for each step.
    if (redrawEachStep)
        SuspendDrawing();
    if (columnCount > 0 && found)
        ClearFoundMarks();
}

void CSobrelView::EndReplay()
{
    if (redrawEachStep)
        ResumeDrawing();
}

// m_position is the index of the last performed step, or -1 for none. Redo performs the next step,
// or, at a GroupBegin, the whole group up to and including its GroupEnd.
void CSobrelView::Redo()
{
    const int last = int(m_journal.size()) - 1;
    if (m_position >= last)
        return;
    CWaitCursor wait;
    BeginReplay();
    int n = m_position + 1;
    if (!StepIs(n, CUndoStep::GroupBegin))
    {
        m_position = n;
        m_journal[std::size_t(n)]->Redo(false);
    }
    else
    {
        // The whole group; the last step before its end moves the focus. Rows inserted at one
        // place one after another (a paste of records), or deleted together, are replayed together.
        do
        {
            const int alike = StepsAlike(n, 1);
            m_position = n + alike - 1;
            // Only the run just before GroupEnd replays without quiet, so the focus moves once for
            // the whole group.
            const bool quiet = !StepIs(m_position + 1, CUndoStep::GroupEnd);
            if (alike > 1 && StepIs(n, CUndoStep::RowDeleted))
                CUndoStep::ReplayRowDeletions(Steps(n, alike), false, quiet);
            else
                m_journal[std::size_t(n)]->Redo(quiet, alike);
            n = m_position + 1;
        } while (n <= last && !StepIs(n, CUndoStep::GroupEnd));
        // When the journal ends before a GroupEnd, the loop stops at the last step and there is no
        // end step to redo.
        if (n <= last)
        {
            m_position = n;
            m_journal[std::size_t(n)]->Redo(false);
        }
    }
    ShowModifiedState();
    EndReplay();
}

// Mirrors Redo: at a GroupEnd it walks back run by run to the GroupBegin (or index 0), and then
// undoes that step, or the lone step, without quiet.
void CSobrelView::Undo()
{
    if (m_position < 0)
        return;
    CWaitCursor wait;
    BeginReplay();
    int n = m_position;
    if (StepIs(n, CUndoStep::GroupEnd))
    {
        do
        {
            const int alike = StepsAlike(n, -1);
            m_position = n - alike;
            if (alike > 1 && StepIs(n, CUndoStep::RowDeleted))
                CUndoStep::ReplayRowDeletions(Steps(n - alike + 1, alike), true, true);
            else
                m_journal[std::size_t(n)]->Undo(true, alike);
            n = m_position;
        } while (n > 0 && !StepIs(n, CUndoStep::GroupBegin));
    }
    m_position = n - 1;
    m_journal[std::size_t(n)]->Undo(false);
    ShowModifiedState();
    EndReplay();
}

// Builds the dialog's lines: one per step outside a group, one per group (its begin's
// description), and a marker after the current step, whose index goes into current. Each entry's
// step is the journal index GoToStep aims at, or -1 for the marker.
std::vector<CSobrelView::JournalEntry> CSobrelView::JournalEntries(int& current) const
{
    std::vector<JournalEntry> entries;
    const CString marker = LanguageText(IDS_JOURNAL_NOW);
    current = 0;
    if (m_position == -1)
    {
        current = 0;
        entries.push_back({marker, -1});
    }
    int groupEntry = -1;
    for (int i = 0; i < int(m_journal.size()); ++i)
    {
        const CUndoStep& step = *m_journal[std::size_t(i)];
        // A GroupBegin met while a group is open is folded into that group and gets no line of its
        // own.
        if (step.kind == CUndoStep::GroupBegin && groupEntry < 0)
        {
            groupEntry = int(entries.size());
            entries.push_back({step.Describe(), i});
        }
        else if (step.kind == CUndoStep::GroupEnd && groupEntry >= 0)
        {
            // A group not yet performed is redone to its end.
            if (m_position < i)
                entries[std::size_t(groupEntry)].step = i;
            groupEntry = -1;
        }
        else if (groupEntry < 0)
            entries.push_back({step.Describe(), i});
        if (i == m_position)
        {
            current = int(entries.size());
            entries.push_back({marker, -1});
        }
    }
    return entries;
}

// Calls Redo or Undo until m_position reaches target. Progress runs over total, which is the
// distance plus one: going from 2 to 6 gives 5.
void CSobrelView::GoToStep(int target)
{
    const bool forward = target > m_position;
    const int total = (forward ? target - m_position : m_position - target) + 1;
    CWaitCursor wait;
    CSobrelApp* app = SobrelApp();
    if (app)
        app->ReportProgress(0, total, LanguageText(forward ? IDS_JOURNAL_REDOING : IDS_JOURNAL_UNDOING), true, true);
    SuspendDrawing();
    // redrawEachStep is off for the walk so that BeginReplay and EndReplay do not toggle drawing
    // for each step; it is restored before the single ResumeDrawing.
    redrawEachStep = false;
    replayCount = 0;
    while (m_position != target)
    {
        const int before = m_position;
        forward ? Redo() : Undo();
        // A call that leaves the position unchanged, at either end of the journal, ends the walk
        // instead of looping.
        if (m_position == before)
            break;
        if (app)
            app->ReportProgress(replayCount, total, "", true, false);
    }
    redrawEachStep = true;
    ResumeDrawing();
    if (app)
        app->ReportProgress(-1, 0, "", false, false);
}

void CSobrelView::OnJournal()
{
    int current = 0;
    const std::vector<JournalEntry> entries = JournalEntries(current);
    std::vector<CString> texts;
    for (const JournalEntry& entry : entries)
        texts.push_back(entry.text);
    CJournalDlg dialog;
    dialog.steps = &texts;
    dialog.current = current;
    dialog.callerText = LanguageText(IDS_JOURNAL_CALLER);
    if (dialog.DoModal() != IDOK || dialog.chosen < 0 || dialog.chosen >= int(entries.size()) ||
        dialog.chosen == current)
        return;
    const bool forward = dialog.chosen > current;
    // Marker lines carry -1 and lead nowhere.
    int target = entries[std::size_t(dialog.chosen)].step;
    if (target == -1)
        return;
    // Going backward, the chosen step itself must be undone, so the walk stops just before it:
    // choosing step 4 ends at position 3.
    if (!forward)
        target -= 1;
    // A group chosen backward is undone whole: its begin is the entry's step.
    GoToStep(target);
}

void CSobrelView::OnEditUndo() { Undo(); }

void CSobrelView::OnEditRedo() { Redo(); }

void CSobrelView::OnUpdateEditUndo(CCmdUI* pCmdUI)
{
    // Undo needs at least one performed step.
    pCmdUI->Enable(!editing && Writable() && m_position != -1);
}

void CSobrelView::OnUpdateEditRedo(CCmdUI* pCmdUI)
{
    // Redo needs a step after the current position.
    pCmdUI->Enable(!editing && Writable() && !m_journal.empty() && m_position < int(m_journal.size()) - 1);
}

void CSobrelView::OnUpdateJournal(CCmdUI* pCmdUI) { pCmdUI->Enable(!editing && Writable() && !m_journal.empty()); }
