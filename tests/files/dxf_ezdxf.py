#!/usr/bin/python3
"""Writes 20 DXF drawings with ezdxf and, beside each, what ezdxf reads back.

    dxf_ezdxf.py <seed> <folder>

Each drawing NN.dxf gets an oracle NN.txt, one item a line, fields separated
by tabs:
    ORIGIN  x0  y0
    LAYER   name  colour  linetype                       (table order)
    E       kind  layer  group62  group6  geometry...    (model space, file order)
group62 and group6 are the values as written, "-" when the entity has none.
Geometry, as ezdxf reads it (numbers written with repr, as in the file):
    LINE        x1 y1 x2 y2
    CIRCLE      cx cy r
    ARC         cx cy r start end
    TEXT        x y height text
    ELLIPSE     cx cy mx my ratio
    LWPOLYLINE  closed n, then x y bulge per vertex
Other kinds carry no geometry.
"""
import os
import random
import sys

try:
    import ezdxf
except ImportError:
    sys.stderr.write("python3-ezdxf is missing: run scripts/setup.sh to install the packages of scripts/packages.txt\n")
    sys.exit(1)

ezdxf.options.write_fixed_meta_data_for_testing = True

LINETYPES = {
    "DISCA15": [24.0, 18.0, -6.0],
    "DISCB15": [6.0, 3.0, -3.0],
    "RP15": [24.0, 9.0, -6.0, 3.0, -6.0],
    "PUNTO15": [15.0, 0.0, -15.0],
}
LAYER_NAMES = ["CAPA1", "TEXT", "Walls", "Planta", "Ejes", "Cotas", "Año", "B,C"]
TEXTS = ["A,B", "A,5", 'Say "hi"', "Año 45%%d", "%%c10 %%p0,1", "x" * 70, "Z 100%%%", "LINE", "Temp, °C"]


def num(rnd, lo, hi):
    """A number with up to three decimals, some of them exact halves."""
    k = rnd.random()
    if k < 0.2:
        return rnd.randint(lo, hi) + 0.5
    if k < 0.5:
        return float(rnd.randint(lo, hi))
    return round(rnd.uniform(lo, hi), rnd.choice([1, 2, 3]))


def attribs(rnd, layers):
    a = {"layer": rnd.choice(layers + ["WALLS", "0"])}
    c = rnd.choice([1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 256, None, None])
    if c is not None:
        a["color"] = c
    lt = rnd.choice(["BYLAYER", "CONTINUOUS", "DISCA15", "DISCB15", "RP15", "PUNTO15", None, None])
    if lt is not None:
        a["linetype"] = lt
    return a


def drawing(rnd, version, path, unicode_texts):
    doc = ezdxf.new(version)
    for name, pattern in LINETYPES.items():
        doc.linetypes.add(name, pattern=pattern, description=name)
    x0, y0 = rnd.randint(-50, 50), rnd.randint(300, 400)
    doc.header["$UCSORG"] = (x0, y0, 0)
    layers = []
    colours = [1, 2, 3, 4, 5, 6, 7, 8, 9, 30, -4]
    rnd.shuffle(colours)
    for i, name in enumerate(LAYER_NAMES):
        lt = rnd.choice(["CONTINUOUS", "DISCA15", "DISCB15", "RP15", "PUNTO15"])
        layer = doc.layers.add(name, color=abs(colours[i]), linetype=lt)
        if colours[i] < 0:
            layer.off()
        layers.append(name)
    blk = doc.blocks.new(name="PIEZA")
    blk.add_line((0, 0), (10, 10))

    msp = doc.modelspace()

    def px():
        return num(rnd, x0 - 30, x0 + 700)

    def py():
        return num(rnd, y0 - 360, y0 + 20)

    texts = TEXTS + (["中文", "Ñandú ≥"] if unicode_texts else [])
    for _ in range(48):
        kind = rnd.choice(["LINE", "LINE", "CIRCLE", "ARC", "TEXT", "ELLIPSE", "LWPOLYLINE", "LWPOLYLINE"])
        a = attribs(rnd, layers)
        if kind == "LINE":
            msp.add_line((px(), py()), (px(), py()), dxfattribs=a)
        elif kind == "CIRCLE":
            msp.add_circle((px(), py()), num(rnd, 1, 80), dxfattribs=a)
        elif kind == "ARC":
            msp.add_arc((px(), py()), num(rnd, 1, 80), num(rnd, 0, 359), num(rnd, 0, 359), dxfattribs=a)
        elif kind == "TEXT":
            a["height"] = rnd.choice([2.5, 27, 44, 19, 9, 270, 44.0])
            msp.add_text(rnd.choice(texts), dxfattribs=a).set_placement((px(), py()))
        elif kind == "ELLIPSE":
            major = (num(rnd, -60, 60), num(rnd, -60, 60)) if rnd.random() < 0.7 else (num(rnd, 5, 60), 0)
            msp.add_ellipse((px(), py()), major_axis=major, ratio=rnd.choice([0.5, 0.25, 1.0, 0.333]), dxfattribs=a)
        else:
            n = rnd.randint(1, 9)
            pts = []
            for _ in range(n):
                b = rnd.choice([0, 0, 0, 0.5, -0.5, 1, -0.25, 0.125])
                if rnd.random() < 0.3:
                    pts.append((px(), py(), num(rnd, 0, 3), num(rnd, 0, 3), b))
                else:
                    pts.append((px(), py(), 0, 0, b))
            msp.add_lwpolyline(pts, format="xyseb", close=rnd.random() < 0.5, dxfattribs=a)
        r = rnd.random()
        if r < 0.03:
            msp.add_blockref("PIEZA", (px(), py()), dxfattribs=attribs(rnd, layers))
        elif r < 0.05:
            msp.add_point((px(), py()), dxfattribs=attribs(rnd, layers))
    # One of each kind the import passes over.
    msp.add_blockref("PIEZA", (x0 + 100, y0 - 100))
    msp.add_point((x0 + 10, y0 - 10))
    msp.add_spline([(x0 + 10, y0 - 10), (x0 + 50, y0 - 80), (x0 + 90, y0 - 20)])
    msp.add_mtext("LINE", dxfattribs={"layer": "TEXT", "insert": (x0 + 20, y0 - 20)})
    hatch = msp.add_hatch(color=2)
    hatch.paths.add_polyline_path([(x0 + 1, y0 - 1), (x0 + 40, y0 - 1), (x0 + 40, y0 - 40)], is_closed=True)
    msp.add_polyline2d([(x0 + 1, y0 - 50), (x0 + 60, y0 - 50), (x0 + 60, y0 - 90)])
    doc.saveas(path)


def field(v):
    return "-" if v is None else str(v)


def oracle(path, out):
    doc = ezdxf.readfile(path)
    ucs = doc.header.get("$UCSORG", (0, 0, 0))
    lines = ["ORIGIN\t%r\t%r" % (ucs[0], ucs[1])]
    for layer in doc.layers:
        lines.append("LAYER\t%s\t%d\t%s" % (layer.dxf.name, layer.dxf.color, layer.dxf.linetype))
    for e in doc.modelspace():
        kind = e.dxftype()
        g62 = e.dxf.color if e.dxf.hasattr("color") else None
        g6 = e.dxf.linetype if e.dxf.hasattr("linetype") else None
        f = ["E", kind, e.dxf.layer, field(g62), field(g6)]
        if kind == "LINE":
            f += [repr(e.dxf.start.x), repr(e.dxf.start.y), repr(e.dxf.end.x), repr(e.dxf.end.y)]
        elif kind == "CIRCLE":
            f += [repr(e.dxf.center.x), repr(e.dxf.center.y), repr(e.dxf.radius)]
        elif kind == "ARC":
            f += [repr(e.dxf.center.x), repr(e.dxf.center.y), repr(e.dxf.radius), repr(e.dxf.start_angle),
                  repr(e.dxf.end_angle)]
        elif kind == "TEXT":
            f += [repr(e.dxf.insert.x), repr(e.dxf.insert.y), repr(e.dxf.height), e.dxf.text]
        elif kind == "ELLIPSE":
            f += [repr(e.dxf.center.x), repr(e.dxf.center.y), repr(e.dxf.major_axis.x), repr(e.dxf.major_axis.y),
                  repr(e.dxf.ratio)]
        elif kind == "LWPOLYLINE":
            pts = list(e.get_points("xyb"))
            f += ["1" if e.closed else "0", str(len(pts))]
            for x, y, b in pts:
                f += [repr(x), repr(y), repr(b)]
        lines.append("\t".join(f))
    with open(out, "w", encoding="utf-8", newline="\n") as o:
        o.write("\n".join(lines) + "\n")


def main():
    if len(sys.argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    rnd = random.Random(int(sys.argv[1]))
    folder = sys.argv[2]
    os.makedirs(folder, exist_ok=True)
    for i in range(20):
        version = "R2018" if i == 7 else "R2000"
        path = os.path.join(folder, "%02d.dxf" % i)
        drawing(rnd, version, path, version == "R2018")
        oracle(path, os.path.join(folder, "%02d.txt" % i))
    return 0


if __name__ == "__main__":
    sys.exit(main())
