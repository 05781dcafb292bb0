#pragma once
// The catalogue A of the document fixture open in its table window, and what its commands'
// update handlers say.

#include "dataeditor/document/tests/DocumentFixture.h"

#include "dataeditor/grid/CSobrelGrid.h"
#include "platform/ui/CCmdUI.h"

class ViewFixture : public DocumentFixture
{
protected:
    CSobrelView* OpenA()
    {
        CSobrelDoc* document = Open("A$");
        m_view = document ? document->View() : nullptr;
        return m_view;
    }
    // The program started with catalogue A open in a table window shown on screen, as the user
    // types into it.
    bool OpenShown()
    {
        if (!Start() || !OpenA())
            return false;
        m_view->GetParentFrame()->ShowWindow(SW_SHOW);
        m_app->m_pMainWnd->ShowWindow(SW_SHOW);
        UiTest::ProcessEvents();
        return true;
    }
    CSobrelGrid& Grid() const { return *m_view->Grid(); }
    bool Enabled(UINT id) const { return CommandEnabled(m_view, id); }

    CSobrelView* m_view = nullptr;
};
