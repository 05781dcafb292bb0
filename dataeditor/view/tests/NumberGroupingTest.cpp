// A number column takes a blank or a no-break space as digit grouping only between groups of
// three digits, as the heating design program does: "4 500" is a number, "4 5" is none and is
// refused with the column's message, the cell unchanged.
#include "dataeditor/view/tests/ViewFixture.h"

#include "controls/grid/GridDefs.h"
#include "dataeditor/app/LanguageText.h"
#include "dataeditor/view/ViewIds.h"
#include "testing/UiTest.h"

#include <string>

namespace
{
class NumberGrouping : public ViewFixture
{
protected:
    // Types the text into the cell of row 1 in the column "Cena" and ends the edit with Enter
    // (Esc after a refusal, as the user would).
    void Type(const std::string& text)
    {
        CSobrelGrid& grid = Grid();
        grid.SetFocusCell(1, 2);
        grid.SetSelectedRange(1, 2, 1, 2);
        TypeIntoSelection(text);
    }
};
} // namespace

TEST_F(NumberGrouping, BlanksGroupOnlyThreeDigits)
{
    UnderCzechAndEnglishSettings(
        [this] { return OpenShown(); },
        [this](const std::string& point, const std::string& group)
        {
            const struct
            {
                std::string text;
                std::string shown; // empty: refused
            } cases[] = {
                {"4 500", "4" + group + "500" + point + "00"},
                {"-1 500" + point + "5", "-1" + group + "500" + point + "50"},
                {"4 5", ""},
                {"-1 5", ""},
                {"1 2345", ""},
                {"12 50" + point + "5", ""},
                {"4\u00a05", ""},
            };
            for (const auto& c : cases)
            {
                SCOPED_TRACE(c.text);
                ScriptedAnswers::Reset();
                const CString before = Grid().GetItemText(1, 2);
                Type(c.text);
                if (c.shown.empty())
                {
                    CString refusal;
                    refusal.Format(LanguageText(IDS_NOT_A_NUMBER), "Cena", c.text.c_str());
                    ASSERT_EQ(ScriptedAnswers::ShownBoxes().size(), 1u);
                    // The box quotes a typed no-break space as the edit gives it back.
                    if (c.text.find("\u00a0") == std::string::npos)
                        EXPECT_EQ(ScriptedAnswers::ShownBoxes()[0].text, refusal);
                    else
                        EXPECT_NE(ScriptedAnswers::ShownBoxes()[0].text.Find("není číslo"), -1);
                    EXPECT_EQ(Grid().GetItemText(1, 2), before);
                    continue;
                }
                EXPECT_TRUE(ScriptedAnswers::ShownBoxes().empty());
                EXPECT_EQ(std::string(Grid().GetItemText(1, 2)), c.shown);
            }
        });
}
