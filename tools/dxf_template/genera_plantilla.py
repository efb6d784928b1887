#!/usr/bin/python3
"""Writes the DXF template for drawings meant for the control's screen.

    genera_plantilla.py <output file>

The user coordinate system has its origin at the top-left corner of the
640 x 336 page, x to the right and y upwards; four lines outline the page.
The line types carry the patterns the editor draws its line types with at
zoom 1, in page units. The output is deterministic (fixed dates and
identifiers), so the committed file can be checked against a fresh run.
"""
import sys

try:
    import ezdxf
except ImportError:
    sys.stderr.write("python3-ezdxf is missing: run scripts/setup.sh to install the packages of scripts/packages.txt\n")
    sys.exit(1)

# name: (description, pattern as total length then dashes (+) and gaps (-))
LINE_TYPES = {
    "DISCA15": ("Long dash __________  __________", [24.0, 18.0, -6.0]),
    "DISCB15": ("Dash ___   ___   ___", [6.0, 3.0, -3.0]),
    "RP15": ("Dash dot _________ _ _________ _", [24.0, 9.0, -6.0, 3.0, -6.0]),
    "PUNTO15": ("Dots .    .    .", [15.0, 0.0, -15.0]),
}

FRAME = [((0, 335), (639, 335)), ((639, 335), (639, 1)), ((639, 1), (0, 1)), ((0, 1), (0, 335))]


def main():
    if len(sys.argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    ezdxf.options.write_fixed_meta_data_for_testing = True
    doc = ezdxf.new("R2000")
    h = doc.header
    h["$UCSORG"] = (0, 335, 0)
    h["$UCSXDIR"] = (1, 0, 0)
    h["$UCSYDIR"] = (0, 1, 0)
    h["$LIMMIN"] = (0, 0)
    h["$LIMMAX"] = (640, 336)
    h["$EXTMIN"] = (0, 0, 0)
    h["$EXTMAX"] = (640, 336, 0)
    for name, (description, pattern) in LINE_TYPES.items():
        doc.linetypes.add(name, pattern=pattern, description=description)
    if "Defpoints" in doc.layers:
        doc.layers.remove("Defpoints")
    layer = doc.layers.get("0")
    layer.color = 7
    layer.dxf.linetype = "CONTINUOUS"
    msp = doc.modelspace()
    for start, end in FRAME:
        msp.add_line(start, end, dxfattribs={"layer": "0"})
    doc.saveas(sys.argv[1])
    return 0


if __name__ == "__main__":
    sys.exit(main())
