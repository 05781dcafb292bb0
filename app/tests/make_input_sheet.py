# Writes with python3-xlwt a project whose input sheet "SeznamV" holds the rows of a description,
# as a spreadsheet program leaves them: the sheets of the template, then after the building row
# one row a room, wall or opening, each cell a number, a text or a number shown as a date.
# The description (a JSON file) is a list of rows, each a map from the column's name to
# [kind, value]: kind "number" or "date" with the value as a hexadecimal float ("0x1.8p-3",
# every bit of the double), "text" with the text, or "formula" with a formula ("4.03*1000"),
# which xlwt writes without its value (a spreadsheet program that recalculates gives it one),
# or "error" with the error a formula gave ("#DIV/0!"), or "boolean" with true or false (a
# Boolean cell). A number or a Boolean may carry its number format as a third item ("0.00");
# without one it is General.
# A fourth argument, a JSON map from a column of the header sheet "DataAkce" to [kind, value] as
# above, puts those cells in place of the header's usual ones; a fifth, a JSON list of rows as
# the description's, puts those rows into the results sheet "SeznamM" after its building row; a
# sixth, a JSON map from another sheet's name ("DimenzSegm") to a list of rows as above, puts
# those rows after that sheet's heading row.
# Usage: make_input_sheet.py <path> <template folder> <description> [<header cells> [<results rows>
#        [<other sheets' rows>]]]
import json
import sys

import xlwt
from project_template import template_book

path, template, description = sys.argv[1], sys.argv[2], sys.argv[3]
header_cells = json.loads(sys.argv[4]) if len(sys.argv) > 4 else {}
results_rows = json.loads(sys.argv[5]) if len(sys.argv) > 5 else []
other_rows = json.loads(sys.argv[6]) if len(sys.argv) > 6 else {}
# The codes of the errors as a workbook stores them; written by code, since xlwt's own table of
# their texts lacks "#N/A" and gives "#VALUE!" the code of "#NUM!".
ERROR_CODES = {"#NULL!": 0x00, "#DIV/0!": 0x07, "#VALUE!": 0x0F, "#REF!": 0x17, "#NAME?": 0x1D, "#NUM!": 0x24,
               "#N/A": 0x2A}
styles = {"number": xlwt.easyxf(num_format_str="General"), "date": xlwt.easyxf(num_format_str="D.M.YYYY")}


def style_of(kind, number_format):
    if number_format is None:
        return styles[kind]
    if number_format not in styles:
        styles[number_format] = xlwt.easyxf(num_format_str=number_format)
    return styles[number_format]


def write(sheet, r, c, kind, value, number_format=None):
    if kind == "text":
        sheet.write(r, c, value)
    elif kind == "formula":
        sheet.write(r, c, xlwt.Formula(value))
    elif kind == "error":
        sheet.row(r).set_cell_error(c, ERROR_CODES[value])
    elif kind == "boolean":
        sheet.write(r, c, bool(value), style_of("number", number_format))
    else:
        sheet.write(r, c, float.fromhex(value), style_of(kind, number_format))


book, sheets = template_book(template)

header, heads = sheets["DataAkce"]
usual = {"NadmVýška": "250", "ChČ budovy": "6", "Přirážka na UZ": "0,1", "Typ budovy": "1", "Venkovní teplota": "-15",
         "ZakladSigma": "6"}
for column, value in usual.items():
    write(header, 1, heads.index(column), *header_cells.get(column, ["text", value]))
for column, cell in header_cells.items():
    if column not in usual:
        write(header, 1, heads.index(column), *cell)

rooms, heads = sheets["SeznamV"]
with open(description, encoding="utf-8") as f:
    described = json.load(f)
for r, cells in enumerate(described, start=2):
    for column, cell in cells.items():
        write(rooms, r, heads.index(column), *cell)
results, heads = sheets["SeznamM"]
for r, cells in enumerate(results_rows, start=2):
    for column, cell in cells.items():
        write(results, r, heads.index(column), *cell)
for name, rows in other_rows.items():
    sheet, heads = sheets[name]
    for r, cells in enumerate(rows, start=1):
        for column, cell in cells.items():
            write(sheet, r, heads.index(column), *cell)
book.save(path)
