#!/usr/bin/python3
"""Writes the workbook of the spreadsheet-import benchmark: titles E1:CZ1,
4999 samples (name, symbol, colour, plot flag, 100 values) with python3-xlwt.
Usage: make_full_workbook.py OUT.xls"""
import sys
import xlwt

book = xlwt.Workbook()
sheet = book.add_sheet("Data")
for c, t in enumerate(["Sample", "Symbol", "Color", "Plot (0-1)"] + ["E%d" % i for i in range(5, 105)]):
    sheet.write(0, c, t)
for r in range(1, 5000):
    row = sheet.row(r)
    row.write(0, "S%d" % (r + 1))
    row.write(1, r % 12 + 1)
    row.write(2, r % 12 + 1)
    row.write(3, 1)
    for c in range(4, 104):
        row.write(c, round((r + 1) * 0.01 + c * 1.37, 4))
    if r % 1000 == 0:
        sheet.flush_row_data()
book.save(sys.argv[1])
