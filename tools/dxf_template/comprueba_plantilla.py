#!/usr/bin/python3
"""Checks the DXF template: it loads and audits without errors, and its line
types carry the editor's patterns.

    comprueba_plantilla.py <template>
"""
import sys

import ezdxf

EXPECTED = {
    "DISCA15": [18.0, -6.0],
    "DISCB15": [3.0, -3.0],
    "RP15": [9.0, -6.0, 3.0, -6.0],
    "PUNTO15": [0.0, -15.0],
}


def main():
    doc = ezdxf.readfile(sys.argv[1])
    auditor = doc.audit()
    errors = 0
    for e in auditor.errors:
        print("audit error:", e.message)
        errors += 1
    for name, dashes in EXPECTED.items():
        lt = doc.linetypes.get(name)
        tags = lt.pattern_tags
        total = tags.get_pattern_length() if hasattr(tags, "get_pattern_length") else None
        got = [float(t.value) for t in tags.tags if t.code == 49]
        if got != dashes:
            print("line type %s: dashes %s, expected %s" % (name, got, dashes))
            errors += 1
        if total is not None and abs(total - sum(abs(d) for d in dashes)) > 1e-9:
            print("line type %s: length %s" % (name, total))
            errors += 1
    if doc.header.get("$UCSORG") != (0, 335, 0):
        print("origin", doc.header.get("$UCSORG"))
        errors += 1
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
