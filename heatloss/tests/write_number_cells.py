# Writes input sheets with python3-xlwt on request, one Python for many workbooks: each line of
# the standard input is a path and hexadecimal floats ("0x1.8p-3"), parted by tabs; the sheet
# "SeznamV" of the workbook at the path gets the input sheet's headings, the building row and a
# wall row a value with the value as a number cell of "souč_K". Answers "ok" a workbook.
import sys

import xlwt

COLUMNS = ["Číslo                Místnosti", "NázevM", "TeplotaM", "Délka", "Šířka", "Výška", "Počet Otvorů",
           "Výměna vzduchu", "Světová strana", "Rozdíl teplot", "souč_K", "souč_I", "délka spáry", "Format"]

for line in sys.stdin:
    path, *values = line.rstrip("\n").split("\t")
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("SeznamV")
    for c, name in enumerate(COLUMNS):
        sheet.write(0, c, name)
    sheet.write(1, 1, "objekt")
    for r, value in enumerate(values, start=2):
        sheet.write(r, COLUMNS.index("NázevM"), "SO ")
        sheet.write(r, COLUMNS.index("Rozdíl teplot"), "35")
        sheet.write(r, COLUMNS.index("souč_K"), float.fromhex(value))
    book.save(path)
    print("ok", flush=True)
