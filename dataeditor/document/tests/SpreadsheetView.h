#pragma once
// A sheet as other programs see it: every cell that holds a value as python3-xlrd reads it (its
// type, value and the string of its number format), and the text that gnumeric's ssconvert shows
// in each cell, written out as CSV with the cells' formats.

#include "platform/dao/tests/DebianPython.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <map>
#include <string>
#include <utility>
#include <vector>

struct SpreadsheetView
{
    // By (row, column): "type|value|format", as xlrd gives them (the value as Python's repr).
    std::map<std::pair<int, int>, std::string> cells;
    // By (row, column): the type and the value themselves (a text, a number, a Boolean as 0 or 1).
    std::map<std::pair<int, int>, std::pair<int, QJsonValue>> values;
    // By row: the texts shown, as the CSV holds them (a NUL as U+FFFD).
    std::vector<std::vector<std::string>> shown;
    int datemode = 0;

    std::string CellAt(int row, int col) const
    {
        const auto found = cells.find({row, col});
        return found == cells.end() ? std::string("(empty)") : found->second;
    }
    std::string ShownAt(int row, int col) const
    {
        if (row >= int(shown.size()) || col >= int(shown[std::size_t(row)].size()))
            return {};
        return shown[std::size_t(row)][std::size_t(col)];
    }
};

// Python that defines sheet_view(path, name, shown): the view of a sheet as a JSON text (the
// texts shown only when shown is true).
const char* const kSheetViewPython = R"(
import io, csv, json, subprocess, xlrd
def sheet_view(path, name, shown=True):
    book = xlrd.open_workbook(path, formatting_info=True)
    s = book.sheet_by_name(name)
    cells = []
    for r in range(s.nrows):
        for c in range(s.ncols):
            cell = s.cell(r, c)
            if cell.ctype in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK) or (cell.ctype == xlrd.XL_CELL_TEXT and cell.value == ''):
                continue
            code = book.format_map[book.xf_list[cell.xf_index].format_key].format_str
            cells.append([r, c, '%d|%r|%s' % (cell.ctype, cell.value, code), cell.ctype, cell.value])
    texts = []
    if shown:
        out = subprocess.run(['ssconvert', '-T', 'Gnumeric_stf:stf_assistant', '-O',
                              "sheet='%s' format=preserve quoting-mode=always" % name, path, 'fd://1'],
                             capture_output=True, check=True).stdout
        texts = list(csv.reader(io.StringIO(out.replace(b'\0', '\ufffd'.encode()).decode('utf-8', 'replace'), newline='')))
    return json.dumps({'cells': cells, 'shown': texts, 'datemode': book.datemode})
)";

// The view of a sheet from the JSON text of sheet_view.
inline SpreadsheetView SheetViewOf(const std::string& json)
{
    const QJsonObject object = QJsonDocument::fromJson(QByteArray::fromStdString(json)).object();
    SpreadsheetView view;
    for (const QJsonValue& cell : object["cells"].toArray())
    {
        const QJsonArray fields = cell.toArray();
        view.cells[{fields.at(0).toInt(), fields.at(1).toInt()}] = fields.at(2).toString().toStdString();
        view.values[{fields.at(0).toInt(), fields.at(1).toInt()}] = {fields.at(3).toInt(), fields.at(4)};
    }
    for (const QJsonValue& row : object["shown"].toArray())
    {
        std::vector<std::string> texts;
        for (const QJsonValue& text : row.toArray())
            texts.push_back(text.toString().toStdString());
        view.shown.push_back(std::move(texts));
    }
    view.datemode = object["datemode"].toInt();
    return view;
}

// The view of the sheet of the workbook at path (without the texts shown when shown is false).
inline SpreadsheetView ViewOfSheet(const QString& path, const QString& sheet, bool shown = true)
{
    return SheetViewOf(RunPython(QString::fromUtf8(kSheetViewPython) +
                                     "import sys\nprint(sheet_view(sys.argv[1], sys.argv[2], sys.argv[3] == '1'))\n",
                                 {path, sheet, shown ? "1" : "0"}));
}
