# The sheets of the template of a new project in a python3-xlwt workbook, as the test scripts
# beside this one start their projects: each sheet's headings and rows, every cell a text.
import csv
import os

import xlwt

SHEETS = ["DataAkce", "SeznamV", "SeznamM", "DimenzSegm", "MateriPodlah", "MateriStenov"]


def rows_of(template, name):
    with open(os.path.join(template, name + ".tsv"), encoding="utf-8", newline="") as f:
        lines = list(csv.reader(f, delimiter="\t", quoting=csv.QUOTE_NONE))
    return [lines[0]] + lines[2:]  # the heading row, then the rows without the types' line


def template_book(template):
    """The workbook and, by name, each sheet with its headings."""
    book = xlwt.Workbook(encoding="utf-8")
    sheets = {}
    for name in SHEETS:
        sheet = book.add_sheet(name, cell_overwrite_ok=True)  # a cell given replaces the template's
        rows = rows_of(template, name)
        for r, row in enumerate(rows):
            for c, text in enumerate(row):
                if text:
                    sheet.write(r, c, text)
        sheets[name] = (sheet, rows[0])
    return book, sheets
