# Writes with python3-xlwt a project of one room, as a spreadsheet program may leave it: the
# sheets of the template, the header's numbers and the room's numbers stored as numbers, and
# with a date display format (D.M.YYYY) where the third argument names them ("hlavička",
# "místnost", both parted by ",", or "žádné"), and the outdoor temperature of the fourth. The
# project's date is a true date.
# Usage: make_dated_project.py <path> <template folder> <formatted parts> <outdoor temperature>
import datetime
import sys

import xlwt
from project_template import template_book

path, template, formatted = sys.argv[1], sys.argv[2], sys.argv[3].split(",")
outdoor = int(sys.argv[4])
date = xlwt.easyxf(num_format_str="D.M.YYYY")
plain = xlwt.easyxf(num_format_str="General")


def write_number(sheet, r, c, value, part):
    sheet.write(r, c, value, date if part in formatted else plain)


book, sheets = template_book(template)

header, heads = sheets["DataAkce"]
header.write(1, heads.index("Datum"), datetime.date(2026, 3, 14), date)
for column, value in [("NadmVýška", 250), ("ChČ budovy", 8), ("Přirážka na UZ", 0.1), ("Typ budovy", 1),
                      ("Venkovní teplota", outdoor), ("ZakladSigma", 6)]:
    write_number(header, 1, heads.index(column), value, "hlavička")
header.write(1, heads.index("Název zakázky"), "Rodinný dům")

rooms, heads = sheets["SeznamV"]
texts = {"Číslo                Místnosti": "1.01", "NázevM": "Pokoj", "Světová strana": "S"}
room = {"TeplotaM": 20, "Délka": 5000, "Šířka": 4000, "Výška": 2500, "Počet Otvorů": 1, "Výměna vzduchu": 1}
wall = {"Šířka": 5000, "Výška": 2500, "Rozdíl teplot": 20 - outdoor, "souč_K": 0.3, "délka spáry": 1}
window = {"Šířka": 1500, "Výška": 1500, "Počet Otvorů": 2, "souč_K": 1.2, "souč_I": 1.4, "délka spáry": 6000}
for r, (name, numbers) in enumerate([("Pokoj", room), ("SO ", wall), ("OJ ", window)], start=2):
    rooms.write(r, heads.index("NázevM"), name)
    if numbers is room:
        rooms.write(r, 0, texts["Číslo                Místnosti"])
        rooms.write(r, heads.index("Světová strana"), texts["Světová strana"])
    for column, value in numbers.items():
        write_number(rooms, r, heads.index(column), value, "místnost")

book.save(path)
