#!/usr/bin/python3
"""Writes the .xlsx workbook of the .xlsx import benchmark: titles E1:CZ1,
4999 samples (name, symbol, colour, plot flag, 100 values), as a
spreadsheet application writes it: texts in the shared strings, a dimension,
one style.  Written part by part with python's zipfile (nothing to install).
Usage: make_full_xlsx.py OUT.xlsx"""
import sys
import zipfile
from xml.sax.saxutils import escape

MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
PKG = "http://schemas.openxmlformats.org/package/2006/relationships"


def col(n):
    s = ""
    while n:
        n, r = divmod(n - 1, 26)
        s = chr(65 + r) + s
    return s


strings = []
index = {}


def sst(text):
    if text not in index:
        index[text] = len(strings)
        strings.append(text)
    return index[text]


rows = []
titles = ["Sample", "Symbol", "Color", "Plot (0-1)"] + ["E%d" % i for i in range(5, 105)]
rows.append('<row r="1">' + "".join('<c r="%s1" t="s"><v>%d</v></c>' % (col(c + 1), sst(t))
                                    for c, t in enumerate(titles)) + "</row>")
for r in range(2, 5001):
    cells = ['<c r="A%d" t="s"><v>%d</v></c>' % (r, sst("S%d" % r))]
    for c, v in ((2, r % 12 + 1), (3, r % 12 + 1), (4, 1)):
        cells.append('<c r="%s%d"><v>%d</v></c>' % (col(c), r, v))
    for c in range(5, 105):
        cells.append('<c r="%s%d" s="1"><v>%s</v></c>' % (col(c), r, repr(round(r * 0.01 + c * 1.37, 4))))
    rows.append('<row r="%d">%s</row>' % (r, "".join(cells)))

sheet = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n<worksheet xmlns="%s" xmlns:r="%s">'
         '<dimension ref="A1:CZ5000"/><sheetData>%s</sheetData></worksheet>' % (MAIN, REL, "".join(rows)))
shared = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n<sst xmlns="%s" count="%d" uniqueCount="%d">%s</sst>'
          % (MAIN, len(strings), len(strings), "".join("<si><t>%s</t></si>" % escape(s) for s in strings)))
parts = {
    "[Content_Types].xml": '<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/'
    'package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.'
    'relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/xl/workbook.xml"'
    ' ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>'
    '<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.'
    'spreadsheetml.worksheet+xml"/><Override PartName="/xl/sharedStrings.xml" ContentType="application/'
    'vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/><Override PartName="/xl/styles.xml" '
    'ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/></Types>',
    "_rels/.rels": '<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="%s"><Relationship Id="rId1" '
    'Type="%s/officeDocument" Target="xl/workbook.xml"/></Relationships>' % (PKG, REL),
    "xl/workbook.xml": '<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="%s" xmlns:r="%s"><bookViews>'
    '<workbookView activeTab="0"/></bookViews><sheets><sheet name="Data" sheetId="1" r:id="rId1"/></sheets>'
    "</workbook>" % (MAIN, REL),
    "xl/_rels/workbook.xml.rels": '<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="%s">'
    '<Relationship Id="rId1" Type="%s/worksheet" Target="worksheets/sheet1.xml"/>'
    '<Relationship Id="rId2" Type="%s/sharedStrings" Target="sharedStrings.xml"/>'
    '<Relationship Id="rId3" Type="%s/styles" Target="styles.xml"/></Relationships>' % (PKG, REL, REL, REL),
    "xl/styles.xml": '<?xml version="1.0" encoding="UTF-8"?><styleSheet xmlns="%s"><numFmts count="1">'
    '<numFmt numFmtId="164" formatCode="0.0000"/></numFmts><cellXfs count="2"><xf numFmtId="0"/>'
    '<xf numFmtId="164"/></cellXfs></styleSheet>' % MAIN,
    "xl/sharedStrings.xml": shared,
    "xl/worksheets/sheet1.xml": sheet,
}
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as z:
    for name, text in parts.items():
        z.writestr(name, text)
