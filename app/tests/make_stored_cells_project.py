# Writes with python3-xlwt a project from the sheets of the template with the cells given, as a
# spreadsheet program or a hand may leave them: a cell is a text when given as a JSON string and
# a number cell when given as a JSON number, a formula without its value (a spreadsheet program
# that recalculates gives it one) when given as {"formula": "0.3/0.1"}.
# Usage: make_stored_cells_project.py <path> <template folder> <cells>
# where <cells> is a JSON list of [sheet, row, column name, value]; row 1 is the first row below
# the names.
import json
import sys

import xlwt
from project_template import template_book

path, template, cells = sys.argv[1], sys.argv[2], json.loads(sys.argv[3])
book, sheets = template_book(template)
for sheet_name, row, column, value in cells:
    sheet, heads = sheets[sheet_name]
    if isinstance(value, dict):
        value = xlwt.Formula(value["formula"])
    sheet.write(row, heads.index(column), value)
book.save(path)
