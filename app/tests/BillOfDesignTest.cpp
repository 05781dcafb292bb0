// The floor bill ("Materiál") is the bill of the design stored: a bill made for another design is
// offered and printed with a word that it is, until "Materiál" is run again, and the quantities
// of the bill it replaces are named as it does. Its prices are the catalogue's: a line's value
// and the system's price come from the catalogue's unit price, and a price that is not whole is
// shown with its decimals. Each step is taken through the program's commands off screen; the
// bill sheet is read with python3-xlrd, the catalogue too, and the printed report 4 from its PDF.

#include "DesignerRoad.h"
#include "DialogHand.h"
#include "FloorDesignChecks.h"
#include "FloorProjectFixture.h"
#include "ReportPdf.h"
#include "XlrdSheet.h"

#include "app/MekrIds.h"
#include "app/PrintIds.h"
#include "common/AppSettings.h"
#include "common/StoredNumbers.h"
#include "hydraulics/PipeLoss.h"
#include "hydraulics/ProductCatalogue.h"
#include "hydraulics/NumberReading.h"
#include "platform/frame/FrameIds.h"
#include "platform/dao/tests/DebianPython.h"
#include "platform/gdi/PrintJob.h"
#include "testing/ScriptedAnswers.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{
using namespace DialogHand;

const char* const kOutdated = "Bilance byla sestavena pro jiný návrh";

std::vector<RowCells> TwoRooms()
{
    return {FloorRoomRow("1.01", "Koupelna", "1000.0", "24"), FloorCircuitRow("1.01/A", "8"),
            FloorRoomRow("1.02", "Pokoj", "900.0", "20"), FloorCircuitRow("1.02/A", "14")};
}

// The cell of the column of a catalogue's row: its heading is the name, or the name followed by
// ";" and the column's decimals ("Cena;2").
std::string CatalogueCell(const XlrdSheet::Row& row, const std::string& name)
{
    for (const auto& [heading, value] : row)
        if (heading == name || heading.rfind(name + ";", 0) == 0)
            return value;
    return {};
}

// The catalogue's unit prices by item code, as xlrd reads the catalogue.
std::map<std::string, double> CataloguePrices()
{
    std::map<std::string, double> prices;
    for (const XlrdSheet::Row& row : XlrdSheet::Rows(KALVENROD_BIN_DIR "/ZVK-9001.XLS", "Data"))
    {
        const std::string item = CatalogueCell(row, "Věta");
        const std::string price = CatalogueCell(row, "Cena");
        if (item.empty() || price.empty())
            continue;
        char code[32];
        std::snprintf(code, sizeof code, "9001-%04d", int(std::stod(item)));
        prices[code] = std::stod(price);
    }
    return prices;
}

// A price as a Czech bill writes it: whole crowns with ",-", else with its decimals.
std::string CzechPrice(double price)
{
    char text[64];
    if (std::fabs(price - std::round(price)) < 1e-9)
        std::snprintf(text, sizeof text, "%.0f,-", price);
    else
        std::snprintf(text, sizeof text, "%.2f", price);
    return text;
}

class BillOfDesign : public FloorProjectFixture
{
protected:
    struct Printed
    {
        bool offered = false;
        CString caption; // of the bill's choice
        std::string text;
    };

    // The bill's report (4 floor, 9 wall) chosen, with its prices when values, and printed into
    // the PDF file.
    Printed PrintBill(int report, const char* name, bool values)
    {
        Printed printed;
        const std::string pdf = FolderPath(name);
        const int radio = report == 4 ? IDC_REPORT_4 : IDC_REPORT_9;
        AtDialog(IDD_REPORT_CHOICE,
                 [&printed, values, radio](CDialog& choice)
                 {
                     printed.offered = choice.GetDlgItem(radio)->IsWindowEnabled();
                     choice.GetDlgItem(radio)->GetWindowText(printed.caption);
                     Press(choice, radio);
                     choice.CheckDlgButton(IDC_INCLUDE_VALUES, values ? BST_CHECKED : BST_UNCHECKED);
                     Press(choice, IDC_REPORT_OK);
                 });
        Gdi::SetNextPrintFile(QString::fromStdString(pdf));
        Command(ID_FILE_PRINT);
        printed.text = ReportPdf::Squeezed(ReportPdf::Text(pdf));
        return printed;
    }
    Printed PrintFloorBill(const char* name, bool values) { return PrintBill(4, name, values); }

    std::vector<XlrdSheet::Row> Bill(const char* sheet = "MateriPodlah") const
    {
        return XlrdSheet::Rows(m_project.str(), sheet);
    }
};

// Two rooms on the wall, each with 12 m² to lay its registers on.
std::vector<RowCells> TwoWallRooms()
{
    std::vector<RowCells> rows;
    for (const auto& [number, name] : {std::pair{"1.01", "Koupelna"}, std::pair{"1.02", "Pokoj"}})
        rows.push_back({{kRoomNumberColumn, number},
                        {"TYP_ZAZNAMU", "2"},
                        {"NázevM", name},
                        {"TeplotaM", "20"},
                        {"ZtrátaM", "800.0"},
                        {"ZTRATA_STEN", "800.0"},
                        {"Pl_Dispon", "12.0"}});
    return rows;
}

struct BillKind
{
    const char* name;
    int report;
    const char* sheet;
    std::vector<RowCells> (*rows)();
    void (*design)(CWnd& frame); // the design with its bill, stored
    const char* pipe;            // the bill's pipe, whose quantity the room taken off changes
};

void PrintTo(const BillKind& kind, std::ostream* os)
{
    *os << kind.name;
}

class BillOfAnotherDesign : public BillOfDesign, public ::testing::WithParamInterface<BillKind>
{
};

// The bill of the design stored, then a room taken off the kind in the split: the bill is offered
// and printed marked, after save and reopen too, until "Materiál" is run again, which names the
// quantities it changes of the old bill.
TEST_P(BillOfAnotherDesign, IsMarkedUntilMaterialRunsAgain)
{
    const BillKind& kind = GetParam();
    StartOnProject(kind.rows());
    kind.design(*m_frame);
    const std::vector<XlrdSheet::Row> first = Bill(kind.sheet);
    ASSERT_FALSE(first.empty());

    const auto expectPrinted = [&](const char* pdf, bool marked)
    {
        const Printed printed = PrintBill(kind.report, pdf, false);
        EXPECT_TRUE(printed.offered);
        EXPECT_EQ(printed.caption.Find("(pro jiný návrh)") >= 0, marked) << printed.caption.str();
        EXPECT_EQ(ReportPdf::Count(printed.text, kOutdated), marked ? 1u : 0u) << printed.text;
    };
    expectPrinted("bilance-1.pdf", false);

    // The second room leaves the kind in the split: its circuits go, the bill stays as it was.
    DesignerRoad::SplitWithGradient(*m_frame, {{"1.02", false, false, 0.0, 0.0}}, "45", "35");
    EXPECT_EQ(Bill(kind.sheet).size(), first.size());
    expectPrinted("bilance-2.pdf", true);
    SaveAndOpenAgain("Bilance");
    expectPrinted("bilance-3.pdf", true);

    // "Materiál" again: the hint names what the new bill changes of the old one, and the bill
    // is the design's again.
    ScriptedAnswers::ForgetShown();
    kind.design(*m_frame);
    bool named = false;
    for (const auto& box : ScriptedAnswers::ShownBoxes())
        named = named ||
                (box.text.Find("Dosavadní bilance měla jiná množství") >= 0 && box.text.Find(kind.pipe) >= 0);
    EXPECT_TRUE(named) << "the pipe's quantity of the old bill is named";
    expectPrinted("bilance-4.pdf", false);
}

const BillKind kBillKinds[] = {
    {"TheFloorBill", 4, "MateriPodlah", TwoRooms, [](CWnd& frame) { DesignerRoad::DesignFloor(frame); },
     "9001-0004"},
    {"TheWallBill", 9, "MateriStenov", TwoWallRooms, [](CWnd& frame) { DesignerRoad::DesignWall(frame); },
     "9001-0102"},
};

INSTANTIATE_TEST_SUITE_P(Kinds, BillOfAnotherDesign, ::testing::ValuesIn(kBillKinds),
                         [](const ::testing::TestParamInfo<BillKind>& info) { return info.param.name; });

TEST_F(BillOfDesign, PricesAreTheCataloguesAndShownWithTheirDecimals)
{
    StartOnProject(TwoRooms());
    DesignerRoad::DesignFloor(*m_frame);
    const std::map<std::string, double> prices = CataloguePrices();
    const Printed printed = PrintFloorBill("ceny.pdf", true);
    double total = 0.0;
    bool decimals = false;
    for (const XlrdSheet::Row& line : Bill())
    {
        const std::string code = XlrdSheet::Cell(line, "Kód položky");
        SCOPED_TRACE(code);
        ASSERT_TRUE(prices.count(code));
        const double price = prices.at(code);
        const double quantity = std::stod(XlrdSheet::Cell(line, "Množství"));
        decimals = decimals || std::fabs(price - std::round(price)) > 1e-9;
        EXPECT_EQ(XlrdSheet::Cell(line, "Cena"), CzechPrice(price));
        EXPECT_EQ(XlrdSheet::Cell(line, "Hodnota"), CzechPrice(price * quantity));
        EXPECT_NE(printed.text.find(" " + CzechPrice(price) + " " + CzechPrice(price * quantity) + "\n"),
                  std::string::npos)
            << printed.text;
        total += price * quantity;
    }
    EXPECT_TRUE(decimals) << "the bill holds a price that is not whole (the pipe at 29.90)";
    EXPECT_NE(printed.text.find("Cena systému bez DPH [Kč] " + CzechPrice(total) + "\n"), std::string::npos)
        << printed.text;
}
} // namespace

namespace
{
// The product catalogue of maker 9001 copied by python3-xlrd and python3-xlwt into the folder,
// the column of the item holding the error =1/0 gives ("#DIV/0!"); the other catalogues beside it.
// The shipped catalogues copied into the folder, with the cell of the column in the row whose key
// column holds key in the workbook file made a formula's error of this code (0x07: "#DIV/0!").
void WriteBrokenCell(const QString& folder, const char* file, const char* keyColumn, int key, const char* column,
                     int error = 0x07)
{
    for (const QString& name : QDir(KALVENROD_BIN_DIR).entryList({"ZVK-*"}, QDir::Files))
        ASSERT_TRUE(QFile::copy(QString(KALVENROD_BIN_DIR) + "/" + name, folder + "/" + name));
    const QString workbook = folder + "/" + QString::fromUtf8(file);
    ASSERT_TRUE(QFile::remove(workbook));
    const std::string done = RunPython(R"(
import sys, xlrd, xlwt
source, target, keyColumn, key, column, error = sys.argv[1:7]
key, error = float(key), int(error)
def number(value):
    try:
        return float(value)
    except ValueError:
        return None
book = xlrd.open_workbook(source)
out = xlwt.Workbook(encoding="utf-8")
broken = 0
for sheet in book.sheets():
    copy = out.add_sheet(sheet.name)
    head = [str(name).split(";")[0] for name in sheet.row_values(0)] if sheet.nrows else []
    for r in range(sheet.nrows):
        for c in range(sheet.ncols):
            cell = sheet.cell(r, c)
            if cell.ctype == xlrd.XL_CELL_EMPTY:
                continue
            if r > 0 and head[c] == column and keyColumn in head and number(sheet.cell_value(r, head.index(keyColumn))) == key:
                copy.row(r).set_cell_error(c, error)
                broken += 1
            elif cell.ctype == xlrd.XL_CELL_ERROR:
                copy.row(r).set_cell_error(c, cell.value)
            else:
                copy.write(r, c, cell.value)
out.save(target)
print(broken)
)",
                                       {QString(KALVENROD_BIN_DIR) + "/" + QString::fromUtf8(file), workbook,
                                        QString::fromUtf8(keyColumn), QString::number(key), QString::fromUtf8(column),
                                        QString::number(error)});
    ASSERT_EQ(done, "1\n") << "one cell broken";
}

void WriteBrokenCatalogue(const QString& folder, int item, const char* column)
{
    WriteBrokenCell(folder, "ZVK-9001.XLS", "Věta", item, column);
}

struct BrokenCell
{
    const char* name;
    const char* column;
    const char* instead; // what the program does instead, as the box names it
};

void PrintTo(const BrokenCell& c, std::ostream* os)
{
    *os << c.name;
}

class BrokenCatalogue : public BillOfDesign, public ::testing::WithParamInterface<BrokenCell>
{
};

// The floor pipe of the bill and the design (item 4) with a broken cell: the design and the bill
// that take it name the catalogue, the item, the column and the error, and a broken price leaves
// the line without a price or a value rather than at 0.
TEST_P(BrokenCatalogue, TheCellIsNamedWhereItsValueIsTaken)
{
    const BrokenCell& c = GetParam();
    StartOnProject(TwoRooms());
    QDir(m_folder.path()).mkpath("ceniky");
    WriteBrokenCatalogue(m_folder.path() + "/ceniky", 4, c.column);
    AppSettings::Get().PathList = CString(FolderPath("ceniky"));
    ScriptedAnswers::ForgetShown();
    DesignerRoad::DesignFloor(*m_frame);
    const std::string named = std::string("katalog „ZVK-9001.XLS“, položka 4, sloupec „") + c.column +
                              "“: „#DIV/0!“ je chyba vzorce, " + c.instead;
    size_t boxes = 0;
    for (const auto& box : ScriptedAnswers::ShownBoxes())
        boxes += box.text.Find(named.c_str()) >= 0 ? 1 : 0;
    EXPECT_EQ(boxes, 1u) << named;

    const std::vector<XlrdSheet::Row> bill = Bill();
    const auto pipe = std::find_if(bill.begin(), bill.end(),
                                   [](const XlrdSheet::Row& row)
                                   { return XlrdSheet::Cell(row, "Kód položky") == "9001-0004"; });
    ASSERT_NE(pipe, bill.end());
    EXPECT_GT(std::stod(XlrdSheet::Cell(*pipe, "Množství")), 0.0);
    if (std::string(c.column) == "Cena")
    {
        EXPECT_EQ(XlrdSheet::Cell(*pipe, "Cena"), "#DIV/0!");
        EXPECT_EQ(XlrdSheet::Cell(*pipe, "Hodnota"), "");
        const Printed printed = PrintFloorBill("bez-ceny.pdf", true);
        EXPECT_NE(printed.text.find(" #DIV/0!\n"), std::string::npos) << printed.text;
    }
    else
        EXPECT_EQ(XlrdSheet::Cell(*pipe, "Cena"), CzechPrice(CataloguePrices().at("9001-0004")));
}

const BrokenCell kBrokenCells[] = {
    {"ThePrice", "Cena", "položka zůstává bez ceny"},
    {"TheWallThickness", "Tloušťka stěny", "platí hodnota"},
    {"TheDiameter", "Průměr trubky", "platí hodnota"},
};

INSTANTIATE_TEST_SUITE_P(Cells, BrokenCatalogue, ::testing::ValuesIn(kBrokenCells),
                         [](const ::testing::TestParamInfo<BrokenCell>& info) { return info.param.name; });

// The spreadsheet's row of the item whose key column holds key, as xlrd reads the shipped
// workbook: the heading is row 1.
int SheetRowOf(const char* file, const char* sheet, const char* keyColumn, int key)
{
    const std::vector<XlrdSheet::Row> rows = XlrdSheet::Rows(std::string(KALVENROD_BIN_DIR) + "/" + file, sheet);
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        const std::string cell = CatalogueCell(rows[i], keyColumn);
        if (!cell.empty() && std::stod(cell) == key)
            return int(i) + 2;
    }
    return 0;
}

// A catalogue's key broken by a formula's error: the reader that meets it names the workbook, the
// sheet, the row and the column, and takes the row as no item: no product, maker or price of
// item 0 comes of it, and the rest of the catalogue is read as ever.
struct BrokenKey
{
    const char* name;
    const char* file;
    const char* sheet;
    const char* keyColumn;
    int key;
    int error;
    const char* shown; // what a spreadsheet shows for the error
    // Reads through the road the designer takes, and checks that nothing was taken as item 0.
    std::function<void(BillOfDesign&, const CString& folder)> read;
};

void PrintTo(const BrokenKey& c, std::ostream* os)
{
    *os << c.name;
}

class BrokenCatalogueKey : public BillOfDesign, public ::testing::WithParamInterface<BrokenKey>
{
public:
    using BillOfDesign::Bill;
    using BillOfDesign::m_frame;
};

TEST_P(BrokenCatalogueKey, IsNamedAndTakenAsNoItem)
{
    const BrokenKey& c = GetParam();
    const int row = SheetRowOf(c.file, c.sheet, c.keyColumn, c.key);
    ASSERT_GT(row, 1) << c.keyColumn << " " << c.key << " in " << c.file;
    StartOnProject(TwoRooms());
    QDir(m_folder.path()).mkpath("ceniky");
    WriteBrokenCell(m_folder.path() + "/ceniky", c.file, c.keyColumn, c.key, c.keyColumn, c.error);
    AppSettings::Get().PathList = CString(FolderPath("ceniky"));
    ScriptedAnswers::ForgetShown();
    c.read(*this, AppSettings::Get().PathList);
    std::vector<StoredNumberFault> faults = TakeStoredNumberFaults();
    CString named = StoredNumberFaultsText(faults);
    for (const auto& box : ScriptedAnswers::ShownBoxes())
        named += box.text;
    const std::string expected = std::string("katalog „") + c.file + "“, list „" + c.sheet + "“, řádek " +
                                 std::to_string(row) + ", sloupec „" + c.keyColumn + "“: „" + c.shown +
                                 "“ je chyba vzorce, řádek katalogu se nebere";
    EXPECT_GE(named.Find(expected.c_str()), 0) << named.str();
}

const BrokenKey kBrokenKeys[] = {
    // The floor pipe's own item number: the design and the bill take the pipe as an item the
    // catalogue does not hold, never as a line priced 0.
    {"TheFloorPipesItemInTheBill", "ZVK-9001.XLS", "Data", "Věta", 4, 0x07, "#DIV/0!",
     [](BillOfDesign& t, const CString&)
     {
         DesignerRoad::DesignFloor(*static_cast<BrokenCatalogueKey&>(t).m_frame);
         for (const XlrdSheet::Row& line : static_cast<BrokenCatalogueKey&>(t).Bill())
         {
             EXPECT_NE(XlrdSheet::Cell(line, "Kód položky"), "9001-0000");
             if (XlrdSheet::Cell(line, "Kód položky") == "9001-0004")
             {
                 EXPECT_NE(XlrdSheet::Cell(line, "Cena"), "0");
                 EXPECT_NE(XlrdSheet::Cell(line, "Cena"), "0,-");
                 EXPECT_NE(XlrdSheet::Cell(line, "Hodnota"), "0,-");
             }
         }
     }},
    // A distribution pipe's item number: the sizing's pipes lack it and hold no item 0.
    {"ADistributionPipe", "ZVK-9001.XLS", "Data", "Věta", 205, 0x2A, "#N/A",
     [](BillOfDesign&, const CString& folder)
     {
         const std::vector<PipeChoice> pipes = LoadDistributionPipes(folder);
         EXPECT_FALSE(pipes.empty());
         for (const PipeChoice& pipe : pipes)
         {
             EXPECT_NE(pipe.code, "9001-0000");
             EXPECT_NE(pipe.code, "9001-0205");
         }
     }},
    // A maker's number in the maker list: no maker of number 0 is offered.
    {"AMakersNumber", "ZVK-VYROBCI.xls", "Trubky", "ČísloDatabáze", 9001, 0x07, "#DIV/0!",
     [](BillOfDesign&, const CString& folder)
     {
         for (const ProductCatalogue::PipeMaker& maker : ProductCatalogue::PipeMakers(folder))
             EXPECT_NE(maker.number, 0) << maker.name.str();
     }},
};

INSTANTIATE_TEST_SUITE_P(Keys, BrokenCatalogueKey, ::testing::ValuesIn(kBrokenKeys),
                         [](const ::testing::TestParamInfo<BrokenKey>& info) { return info.param.name; });
} // namespace
