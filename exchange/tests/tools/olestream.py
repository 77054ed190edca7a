"""Writes the stream "Workbook" of a compound file, as olefile reads it, to OUT.

usage: olestream.py FILE OUT
Prints the file's entries, one per line ("Workbook", "Dir/Sub/Name").
"""
import sys

import olefile

with olefile.OleFileIO(sys.argv[1]) as ole:
    for entry in ole.listdir(streams=True, storages=True):
        print("/".join(entry))
    if ole.exists("Workbook"):
        with open(sys.argv[2], "wb") as out:
            out.write(ole.openstream("Workbook").read())
