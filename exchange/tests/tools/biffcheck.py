"""Checks the positions an .xls workbook stream carries, from the published
BIFF8 record descriptions ([MS-XLS]); the common readers ignore them.

usage: biffcheck.py FILE.xls

- every record holds at most 8224 data bytes and the stream ends with EOF;
- each BOUNDSHEET points at the BOF record of its sheet (type 0x0010);
- INDEX (0x020B) of each sheet lists the stream position of every DBCELL
  (0x00D7) of that sheet, in order, and nothing else;
- each DBCELL: dbRtrw is the distance back to the first ROW record of its
  block; rgdb has one entry per ROW record of the block; the first entry is
  the distance from the start of the second ROW record to the first cell
  record, each further one the distance from the previous row's first cell
  record to this row's first cell record; a block holds at most 32 rows;
- the SST's string count matches its strings and the LABELSST records.
Prints "ok" or the faults found (exit status 1).
"""
import struct
import sys

import olefile

BOF, EOF, BOUNDSHEET, INDEX, DBCELL, ROW, SST, CONTINUE, LABELSST = (
    0x0809, 0x000A, 0x0085, 0x020B, 0x00D7, 0x0208, 0x00FC, 0x003C, 0x00FD)
CELL_RECORDS = {0x00FD, 0x0203, 0x027E, 0x00BD, 0x0201, 0x0205, 0x00BE, 0x0006}

faults = []


def fault(text):
    faults.append(text)


def records(stream):
    pos = 0
    out = []
    while pos + 4 <= len(stream):
        rid, size = struct.unpack_from("<HH", stream, pos)
        if size > 8224:
            fault("record 0x%04X at %d holds %d bytes" % (rid, pos, size))
        out.append((pos, rid, stream[pos + 4:pos + 4 + size]))
        pos += 4 + size
    if pos != len(stream):
        fault("stream does not end at a record boundary")
    if not out or out[-1][1] != EOF:
        fault("stream does not end with EOF")
    return out


def cell_row(data):
    return struct.unpack_from("<H", data, 0)[0]


def check_sheet(recs, first, by_offset):
    """recs[first] is the sheet's BOF; returns the index after its EOF."""
    i = first + 1
    index = None
    dbcells = []
    block = []  # records since the previous DBCELL (or INDEX/DIMENSIONS)
    while i < len(recs) and recs[i][1] != EOF:
        pos, rid, data = recs[i]
        if rid == INDEX:
            index = data
            block = []
        elif rid == DBCELL:
            dbcells.append(pos)
            check_dbcell(pos, data, block, by_offset)
            block = []
        elif rid == ROW or rid in CELL_RECORDS:
            block.append(recs[i])
        i += 1
    if index is None:
        fault("sheet at %d has no INDEX" % recs[first][0])
    else:
        rw_mic, rw_mac = struct.unpack_from("<II", index, 4)
        count = (len(index) - 16) // 4
        positions = list(struct.unpack_from("<%dI" % count, index, 16))
        if dbcells and positions != dbcells:
            fault("INDEX of sheet at %d lists %s, DBCELLs are at %s" % (recs[first][0], positions, dbcells))
        if not dbcells and any(positions):
            fault("INDEX of an empty sheet at %d points somewhere" % recs[first][0])
        if rw_mic > rw_mac:
            fault("INDEX rows %d to %d" % (rw_mic, rw_mac))
    return i + 1


def check_dbcell(pos, data, block, by_offset):
    rows = [r for r in block if r[1] == ROW]
    cells = [r for r in block if r[1] in CELL_RECORDS]
    if not rows:
        fault("DBCELL at %d closes a block without ROW records" % pos)
        return
    if len(rows) > 32:
        fault("block before DBCELL at %d holds %d rows" % (pos, len(rows)))
    row_numbers = [cell_row(r[2]) for r in rows]
    if len({n // 32 for n in row_numbers}) != 1:
        fault("block before DBCELL at %d spans more than 32 rows" % pos)
    back = struct.unpack_from("<I", data, 0)[0]
    if pos - back != rows[0][0]:
        fault("DBCELL at %d: dbRtrw %d does not reach the first ROW at %d" % (pos, back, rows[0][0]))
    offsets = list(struct.unpack_from("<%dH" % ((len(data) - 4) // 2), data, 4))
    if len(offsets) != len(rows):
        fault("DBCELL at %d has %d offsets for %d rows" % (pos, len(offsets), len(rows)))
        return
    # The record after the first ROW record is where the first distance starts.
    first_row_end = rows[0][0] + 4 + len(rows[0][2])
    at = first_row_end
    for k, (row_record, off) in enumerate(zip(rows, offsets)):
        at += off
        row = cell_row(row_record[2])
        firsts = [c for c in cells if cell_row(c[2]) == row]
        if not firsts:
            fault("ROW %d has no cell records" % row)
            continue
        if at != firsts[0][0]:
            fault("DBCELL at %d: row %d's first cell is at %d, the offsets give %d" % (pos, row, firsts[0][0], at))
            at = firsts[0][0]


def check_sst(recs):
    labels = sum(1 for r in recs if r[1] == LABELSST)
    for i, (pos, rid, data) in enumerate(recs):
        if rid != SST:
            continue
        total, unique = struct.unpack_from("<II", data, 0)
        pieces = [data]
        j = i + 1
        while j < len(recs) and recs[j][1] == CONTINUE:
            pieces.append(recs[j][2])
            j += 1
        count = count_strings(pieces)
        if count != unique:
            fault("SST says %d strings, holds %d" % (unique, count))
        if total != labels:
            fault("SST counts %d string cells, there are %d LABELSST records" % (total, labels))
        indices = [struct.unpack_from("<I", r[2], 6)[0] for r in recs if r[1] == LABELSST]
        if indices and max(indices) >= unique:
            fault("a LABELSST points past the SST")
        return
    fault("no SST record")


def count_strings(pieces):
    """Walks the SST strings across CONTINUE records: a string that goes on
    in the next record continues after one option byte."""
    piece, pos, count = 0, 8, 0
    while True:
        if pos >= len(pieces[piece]):
            piece += 1
            pos = 0
            if piece >= len(pieces):
                return count
        data = pieces[piece]
        if pos + 3 > len(data):
            fault("string header split across records")
            return count
        chars, flags = struct.unpack_from("<HB", data, pos)
        if flags & ~0x01:
            fault("SST string flags 0x%02X" % flags)
        pos += 3
        wide = flags & 1
        while chars > 0:
            if pos >= len(data):
                piece += 1
                if piece >= len(pieces):
                    fault("SST string runs past the last record")
                    return count
                data = pieces[piece]
                wide = data[0] & 1
                pos = 1
            take = min(chars, (len(data) - pos) // (2 if wide else 1))
            if take == 0:
                fault("a UTF-16 character is cut across records")
                return count
            chars -= take
            pos += take * (2 if wide else 1)
        count += 1


def main():
    with olefile.OleFileIO(sys.argv[1]) as ole:
        stream = ole.openstream("Workbook").read()
    recs = records(stream)
    by_offset = {r[0]: r for r in recs}
    if not recs or recs[0][1] != BOF or struct.unpack_from("<H", recs[0][2], 2)[0] != 0x0005:
        fault("the stream does not begin with the globals' BOF")
    bound = [struct.unpack_from("<I", r[2], 0)[0] for r in recs if r[1] == BOUNDSHEET]
    sheet_bofs = [r[0] for r in recs[1:] if r[1] == BOF]
    if bound != sheet_bofs:
        fault("BOUNDSHEET positions %s, sheet BOFs at %s" % (bound, sheet_bofs))
    for pos in bound:
        r = by_offset.get(pos)
        if r is None or r[1] != BOF or struct.unpack_from("<H", r[2], 2)[0] != 0x0010:
            fault("BOUNDSHEET position %d is no worksheet BOF" % pos)
    for pos in sheet_bofs:
        check_sheet(recs, [r[0] for r in recs].index(pos), by_offset)
    check_sst(recs)
    if faults:
        print("\n".join(faults))
        sys.exit(1)
    print("ok")


main()
