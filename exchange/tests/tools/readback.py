"""Reads an .xls file back with two outside readers.

usage: readback.py FILE.xls STREAM_OUT

olefile opens the compound file: its entries are listed and the stream
"Workbook" is written to STREAM_OUT. xlrd (which has its own compound-file
reader) reads every sheet. Prints JSON: {"entries": [...], "sheets": [{"name",
"nrows", "ncols", "cells": [[row, col, "text"|"number", value], ...]}]}.
"""
import json
import sys

import olefile
import xlrd


def main():
    path, stream_out = sys.argv[1], sys.argv[2]
    if not olefile.isOleFile(path):
        sys.exit("not a compound file")
    with olefile.OleFileIO(path) as ole:
        entries = ["/".join(e) for e in ole.listdir(streams=True, storages=True)]
        with open(stream_out, "wb") as out:
            out.write(ole.openstream("Workbook").read())

    book = xlrd.open_workbook(path)
    sheets = []
    for sheet in book.sheets():
        cells = []
        for r in range(sheet.nrows):
            for c in range(sheet.ncols):
                cell = sheet.cell(r, c)
                if cell.ctype == xlrd.XL_CELL_EMPTY:
                    continue
                if cell.ctype == xlrd.XL_CELL_TEXT:
                    cells.append([r, c, "text", cell.value])
                elif cell.ctype == xlrd.XL_CELL_NUMBER:
                    cells.append([r, c, "number", cell.value])
                else:
                    cells.append([r, c, "other", repr(cell.value)])
        sheets.append({"name": sheet.name, "nrows": sheet.nrows, "ncols": sheet.ncols, "cells": cells})
    json.dump({"entries": entries, "sheets": sheets}, sys.stdout, ensure_ascii=True)


main()
