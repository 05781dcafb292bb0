# Prints the formulas of an Excel workbook as LibreOffice Calc shows them, read from its flat
# OpenDocument export: a JSON map from each sheet's name to a map from "row,column" (0-based) to
# [formula, value], the value as the cell holds it (a number, a text or a Boolean). Also the
# number of shared-formula records (SHRFMLA) the workbook holds, under "shared formulas", read
# from its records through xlrd's container reader.
# Usage: formulas_by_libreoffice.py <workbook> <folder for LibreOffice's profile and export>
import json
import os
import struct
import subprocess
import sys
import xml.etree.ElementTree as ET

import xlrd.compdoc

TABLE = "{urn:oasis:names:tc:opendocument:xmlns:table:1.0}"
OFFICE = "{urn:oasis:names:tc:opendocument:xmlns:office:1.0}"
TEXT = "{urn:oasis:names:tc:opendocument:xmlns:text:1.0}"
ROW_CONTAINERS = {TABLE + n for n in ("table-header-rows", "table-rows", "table-row-group")}


def shared_formula_records(path):
    with open(path, "rb") as f:
        stream = xlrd.compdoc.CompDoc(f.read()).get_named_stream("Workbook")
    count, at = 0, 0
    while at + 4 <= len(stream):
        kind, length = struct.unpack("<HH", stream[at:at + 4])
        count += kind == 0x04BC
        at += 4 + length
    return count


def value_of(cell):
    kind = cell.get(OFFICE + "value-type")
    if kind in ("float", "percentage", "currency"):
        return float(cell.get(OFFICE + "value"))
    if kind == "boolean":
        return cell.get(OFFICE + "boolean-value") == "true"
    if kind == "string":
        shown = cell.get(OFFICE + "string-value")
        return shown if shown is not None else "".join("".join(p.itertext()) for p in cell.iter(TEXT + "p"))
    return None


def rows_of(element):
    for child in element:
        if child.tag == TABLE + "table-row":
            yield child
        elif child.tag in ROW_CONTAINERS:
            yield from rows_of(child)


def formulas(fods):
    sheets = {}
    for table in ET.parse(fods).getroot().iter(TABLE + "table"):
        cells = {}
        row = 0
        for table_row in rows_of(table):
            col = 0
            for cell in table_row:
                if cell.tag not in (TABLE + "table-cell", TABLE + "covered-table-cell"):
                    continue
                formula = cell.get(TABLE + "formula")
                if formula is not None:
                    cells["%d,%d" % (row, col)] = [formula, value_of(cell)]
                col += int(cell.get(TABLE + "number-columns-repeated", "1"))
            row += int(table_row.get(TABLE + "number-rows-repeated", "1"))
        sheets[table.get(TABLE + "name")] = cells
    return sheets


path, folder = sys.argv[1], sys.argv[2]
out = os.path.join(folder, "export")
os.makedirs(out, exist_ok=True)
subprocess.run(["soffice", "--headless", "--norestore", "-env:UserInstallation=file://" + os.path.join(folder, "profile"),
                "--convert-to", "fods", "--outdir", out, path], check=True, stdout=subprocess.DEVNULL,
               stderr=subprocess.DEVNULL)
fods = os.path.join(out, os.path.splitext(os.path.basename(path))[0] + ".fods")
result = {"sheets": formulas(fods), "shared formulas": shared_formula_records(path)}
os.remove(fods)
sys.stdout.write(json.dumps(result, ensure_ascii=False))
