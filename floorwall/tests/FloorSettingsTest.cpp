/*
 * Tests the floor heating settings helpers. The first test checks how a flow/return/spread triple
 * is corrected against the limits for the warmest room, and which correction is reported. The
 * second checks how product codes, minimum pipe spacings and their texts, and the maker test are
 * derived from catalogue item texts and codes. The third checks the catalogue lookup by maker name
 * against rows appended to a copied makers workbook. The first and third tests change the global
 * AppSettings, so each one sets the values it depends on before it calls anything.
 */
#include "../../hydraulics/tests/HydraulicsFixtures.h"

#include "common/AppSettings.h"
#include "floorwall/FloorCalculationSettings.h"

#include <gtest/gtest.h>

TEST(FloorSettings, TemperaturesAreCorrectedAtTheFirstBrokenLimit)
{
    // The expected values below follow from these two defaults: a spread of at least 3 K, and a
    // return at least 0.1 K above the highest room temperature.
    AppSettings::Get() = AppSettings(); // MinimSigmaPodl 3, MinDifVratOdTi 0.1
    // Each case holds the input triple, the warmest room, the triple expected after correction and
    // the correction reported. Only the first limit that is broken is corrected, so a single call
    // can move one value and its dependent value.
    struct Case
    {
        const char* what;
        FloorTemperatures in;
        double highestRoom;
        FloorTemperatures out;
        TemperatureCorrection focus;
    };
    // For example, a flow of 70 is lowered to 60 with its 5 K spread kept, and a 30 K spread at
    // flow 50 is cut to 25. A return of 20 at a 20 °C room is lifted to 20.1, and only the spread
    // changes, to 19.9, because the flow is kept.
    const Case cases[] = {
        {"flow 70", {70.0, 65.0, 5.0}, 20.0, {60.0, 55.0, 5.0}, TemperatureCorrection::Flow},
        {"flow 1", {1.0, -4.0, 5.0}, 20.0, {6.0, 1.0, 5.0}, TemperatureCorrection::Flow},
        {"spread 30", {50.0, 20.0, 30.0}, 10.0, {50.0, 25.0, 25.0}, TemperatureCorrection::Spread},
        {"spread 1", {50.0, 49.0, 1.0}, 20.0, {50.0, 47.0, 3.0}, TemperatureCorrection::Spread},
        {"return 20 at 20", {40.0, 20.0, 20.0}, 20.0, {40.0, 20.1, 19.9}, TemperatureCorrection::Spread},
        // The return above a 33 °C room would leave 35 °C water a spread of 1.9 K: the flow rises
        // to keep 3 K, so that the next OK takes the pair instead of setting the spread back.
        {"return 28 at 33 on 35", {35.0, 28.0, 7.0}, 33.0, {36.1, 33.1, 3.0}, TemperatureCorrection::Flow},
        {"within", {45.0, 40.0, 5.0}, 20.0, {45.0, 40.0, 5.0}, TemperatureCorrection::None},
    };
    for (const Case& c : cases)
    {
        // The call corrects the triple in place, so it works on a copy and leaves the case's input
        // unchanged. The 1e-12 tolerance covers sums such as 20.1 and 36.1, which may not come out
        // exact.
        FloorTemperatures t = c.in;
        EXPECT_EQ(ValidateFloorTemperatures(t, c.highestRoom), c.focus) << c.what;
        EXPECT_NEAR(t.flow, c.out.flow, 1e-12) << c.what;
        EXPECT_NEAR(t.ret, c.out.ret, 1e-12) << c.what;
        EXPECT_NEAR(t.spread, c.out.spread, 1e-12) << c.what;
    }
}

TEST(FloorSettings, ProductCodesAndSpacingTexts)
{
    // The four-digit number before ".XLS" in the path is joined to a zero-padded number taken from
    // the item text. In the second example that number is the 16 of "[16x2]", not the leading 7.
    // Text with no bracketed number gives an empty code.
    EXPECT_EQ(ProductCodeFromItem("[14]  Systémová deska", "/ceny/ZVK-9001.XLS"), "9001-0014");
    EXPECT_EQ(ProductCodeFromItem("[7]  PE-X [16x2]", "/ceny/ZVK-9005.XLS"), "9005-0016");
    EXPECT_EQ(ProductCodeFromItem("bez položky", "/ceny/ZVK-9001.XLS"), "");
    // Of the codes shown, only "9001-0072" gets 0.05. Every other code shown, the empty one
    // included, gets 0.075.
    EXPECT_EQ(MinimumSpacingForSystem("9001-0072"), 0.05);
    EXPECT_EQ(MinimumSpacingForSystem("9001-0014"), 0.075);
    EXPECT_EQ(MinimumSpacingForSystem(""), 0.075);
    // Trailing zeros are dropped, so 0.1 prints as "0.1" and not as "0.100".
    EXPECT_EQ(MinimumSpacingText(0.075), "0.075");
    EXPECT_EQ(MinimumSpacingText(0.05), "0.05");
    EXPECT_EQ(MinimumSpacingText(0.1), "0.1");
    // The result is a number, not a bool: 1 for a floor system maker and 0 otherwise.
    EXPECT_EQ(IsFloorSystemMaker(9005), 1);
    EXPECT_EQ(IsFloorSystemMaker(9007), 0);
}

TEST(FloorSettings, MakerCatalogueOfAFloorSystemMakerNamedOnce)
{
    // Rows are appended to this copy of the makers list.
    WorkbookCopy list("ZVK-VYROBCI.xls");
    AppendRows(list.Path(), "Trubky$",
               {{{"ČísloDatabáze", "9005"}, {"Výrobce otopných trubek", "O'Brien"}},
                {{"ČísloDatabáze", "9007"}, {"Výrobce otopných trubek", "Jiný výrobce"}}});
    // The lookup reads the list from PathList, so the folder is pointed at the copy. A name that
    // is found gives that folder plus "/ZVK-" and the database number.
    AppSettings::Get().PathList = list.Folder();
    EXPECT_EQ(FindMakerCatalogue("O'Brien"), list.Folder() + "/ZVK-9005.XLS");
    // This name is listed once, but under 9007, which is not a floor system maker by the check
    // above, so the result is empty.
    EXPECT_EQ(FindMakerCatalogue("Jiný výrobce"), "");
    EXPECT_EQ(FindMakerCatalogue("Nikdo"), "");
    // A second row names the same maker under another number, so the name no longer picks one
    // catalogue.
    AppendRows(list.Path(), "Trubky$", {{{"ČísloDatabáze", "9001"}, {"Výrobce otopných trubek", "O'Brien"}}});
    EXPECT_EQ(FindMakerCatalogue("O'Brien"), ""); // named twice
}
