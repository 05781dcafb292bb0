#pragma once
// The catalogue A of the document fixture open in its table window, and what its commands'
// update handlers say.

#include "dataeditor/document/tests/DocumentFixture.h"

#include "controls/grid/GridDefs.h"
#include "dataeditor/grid/CSobrelGrid.h"
#include "platform/ui/CCmdUI.h"
#include "testing/UiTest.h"

#include <string>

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
    // The text typed into the selected cell and ended with Enter; a refused text stays in its
    // edit, and Esc ends it as the user would.
    void TypeIntoSelection(const std::string& text)
    {
        CSobrelGrid& grid = Grid();
        grid.SetFocus();
        UiTest::ProcessEvents();
        UiTest::TypeText(text.c_str());
        UiTest::ProcessEvents();
        UiTest::PressKey(VK_RETURN);
        UiTest::ProcessEvents();
        if (grid.GetDlgItem(IDC_INPLACE_CONTROL))
        {
            UiTest::PressKey(VK_ESCAPE);
            UiTest::ProcessEvents();
        }
    }
    bool Enabled(UINT id) const { return CommandEnabled(m_view, id); }

    CSobrelView* m_view = nullptr;
};
