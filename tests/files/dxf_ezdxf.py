#!/usr/bin/python3
"""Writes DXF drawings with ezdxf and, beside each, what ezdxf reads back.

    dxf_ezdxf.py <seed> <folder>

Drawings 00 to 19 are R2000 (07 is R2018), 20 to 23 R12 (AC1009: no subclass
markers, POLYLINE in place of LWPOLYLINE, no ELLIPSE); gemelo_r12 and
gemelo_r2000 hold the same lines, circles, arcs and texts on the same layers
(and the same polylines, as POLYLINE in R12); lineas_r12 holds 2,000 lines on
the page. Each drawing NAME.dxf gets an oracle NAME.txt, one item a line,
fields separated by tabs:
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

Beside them, without oracles: gemelo_r12_sin_relleno and
gemelo_r2000_sin_relleno, the twins with every group code written without
its padding ("0", "10" where the library writes "  0", " 10"), as older
writers do; sin_origen, sin_capas and sin_entidades, a drawing without
$UCSORG, one without its LAYER table and one without its ENTITIES section;
and casos, the cases of drawings from CAD libraries that the page format
could lose (see casos()).
"""
import math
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


def attribs(rnd, layers, r12=False):
    a = {"layer": rnd.choice(layers + ["WALLS", "0"])}
    c = rnd.choice([1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 256, None, None])
    if c is not None:
        a["color"] = c
    lt = rnd.choice(["BYLAYER", "CONTINUOUS", "DISCA15", "DISCB15", "RP15", "PUNTO15", None, None])
    if lt is not None:
        a["linetype"] = lt
    # Groups among the common attributes that the import passes over.
    if not r12 and rnd.random() < 0.3:
        a["lineweight"] = rnd.choice([0, 13, 25, 50])
    if not r12 and rnd.random() < 0.2:
        a["ltscale"] = rnd.choice([0.5, 2.0])
    return a


def new_doc(version):
    doc = ezdxf.new(version)
    for name, pattern in LINETYPES.items():
        doc.linetypes.add(name, pattern=pattern, description=name)
    return doc


def drawing(rnd, version, path, unicode_texts):
    r12 = version == "R12"
    doc = new_doc(version)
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
    kinds = ["LINE", "LINE", "CIRCLE", "ARC", "TEXT", "LWPOLYLINE", "LWPOLYLINE"] + ([] if r12 else ["ELLIPSE"])
    for _ in range(48):
        kind = rnd.choice(kinds)
        a = attribs(rnd, layers, r12)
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
            close = rnd.random() < 0.5
            if r12:
                # R12 has no LWPOLYLINE: the old POLYLINE, which the import passes over.
                msp.add_polyline2d([(p[0], p[1]) for p in pts], close=close, dxfattribs=a)
            else:
                msp.add_lwpolyline(pts, format="xyseb", close=close, dxfattribs=a)
        r = rnd.random()
        if r < 0.03:
            msp.add_blockref("PIEZA", (px(), py()), dxfattribs=attribs(rnd, layers, r12))
        elif r < 0.05:
            msp.add_point((px(), py()), dxfattribs=attribs(rnd, layers, r12))
    # One of each kind the import passes over.
    msp.add_blockref("PIEZA", (x0 + 100, y0 - 100))
    msp.add_point((x0 + 10, y0 - 10))
    if not r12:
        msp.add_spline([(x0 + 10, y0 - 10), (x0 + 50, y0 - 80), (x0 + 90, y0 - 20)])
        msp.add_mtext("LINE", dxfattribs={"layer": "TEXT", "insert": (x0 + 20, y0 - 20)})
        hatch = msp.add_hatch(color=2)
        hatch.paths.add_polyline_path([(x0 + 1, y0 - 1), (x0 + 40, y0 - 1), (x0 + 40, y0 - 40)], is_closed=True)
    msp.add_polyline2d([(x0 + 1, y0 - 50), (x0 + 60, y0 - 50), (x0 + 60, y0 - 90)])
    doc.saveas(path)


def twin(seed, version, path):
    """Lines, circles, arcs, texts and polylines on layers with colours and
    line types, the same in every version; R2000 adds lineweights."""
    rnd = random.Random(seed)
    r12 = version == "R12"
    doc = new_doc(version)
    doc.header["$UCSORG"] = (-20, 340, 0)
    layers = [("ROJA", 1, "CONTINUOUS"), ("VERDE", 3, "DISCA15"), ("AZUL", -5, "RP15"), ("Ejes", 8, "PUNTO15")]
    for name, colour, lt in layers:
        layer = doc.layers.add(name, color=abs(colour), linetype=lt)
        if colour < 0:
            layer.off()
    msp = doc.modelspace()
    for i in range(60):
        a = {"layer": rnd.choice([n for n, _, _ in layers] + ["0"])}
        c = rnd.choice([None, None, 2, 4, 256])
        if c is not None:
            a["color"] = c
        lt = rnd.choice([None, None, "DISCB15", "BYLAYER"])
        if lt is not None:
            a["linetype"] = lt
        if not r12 and i % 3 == 0:
            a["lineweight"] = 25
        x, y = rnd.randint(0, 600), rnd.randint(20, 320)
        kind = rnd.choice(["LINE", "CIRCLE", "ARC", "TEXT", "POLY"])
        if kind == "LINE":
            msp.add_line((x, y), (x + rnd.randint(-20, 20) + 0.5, y + rnd.randint(-15, 15)), dxfattribs=a)
        elif kind == "CIRCLE":
            msp.add_circle((x, y), rnd.randint(1, 40) + 0.25, dxfattribs=a)
        elif kind == "ARC":
            msp.add_arc((x, y), rnd.randint(5, 40), rnd.randint(0, 359), rnd.randint(0, 359), dxfattribs=a)
        elif kind == "TEXT":
            a["height"] = rnd.choice([9, 27, 44])
            msp.add_text(rnd.choice(TEXTS[:5] + ["trailing  "]), dxfattribs=a).set_placement((x, y))
        else:
            pts = [(x + 10 * k, y + rnd.randint(-9, 9)) for k in range(rnd.randint(2, 6))]
            if r12:
                msp.add_polyline2d(pts, close=True, dxfattribs=a)
            else:
                msp.add_lwpolyline(pts, format="xy", close=True, dxfattribs=a)
    doc.saveas(path)


def many_lines(seed, path, n):
    rnd = random.Random(seed)
    doc = new_doc("R12")
    doc.header["$UCSORG"] = (0, 335, 0)
    doc.layers.add("PIEZA", color=2, linetype="DISCB15")
    msp = doc.modelspace()
    for _ in range(n):
        msp.add_line((rnd.randint(1, 630), rnd.randint(1, 330)), (rnd.randint(1, 630), rnd.randint(1, 330)),
                     dxfattribs={"layer": rnd.choice(["PIEZA", "0"])})
    doc.saveas(path)


def sin_relleno(path, out):
    """The drawing with every group code (the even lines) without its blanks."""
    with open(path, encoding="utf-8", newline="") as f:
        lines = f.read().split("\n")
    for i in range(0, len(lines) - 1, 2):
        lines[i] = lines[i].strip(" ")
    with open(out, "w", encoding="utf-8", newline="") as o:
        o.write("\n".join(lines))


def sin_parte(folder):
    """A drawing of one line made by the library, then written without
    $UCSORG, without the LAYER table, and without the ENTITIES section."""
    doc = new_doc("R2000")
    doc.header["$UCSORG"] = (0, 335, 0)
    doc.modelspace().add_line((10, 300), (100, 300))
    del doc.header["$UCSORG"]
    doc.saveas(os.path.join(folder, "sin_origen.dxf"))
    doc.header["$UCSORG"] = (0, 335, 0)
    path = os.path.join(folder, "completo.dxf")
    doc.saveas(path)
    with open(path, encoding="utf-8", newline="") as f:
        text = f.read()
    os.remove(path)
    nl = "\r\n" if "\r\n" in text else "\n"

    def write_without(name, start, end):
        a = text.index(start)
        rest = text[:a] + text[text.index(end, a) + len(end):]
        with open(os.path.join(folder, name), "w", encoding="utf-8", newline="") as o:
            o.write(rest)

    write_without("sin_capas.dxf", nl.join(["  0", "TABLE", "  2", "LAYER", ""]), "ENDTAB" + nl)
    write_without("sin_entidades.dxf", nl.join(["  0", "SECTION", "  2", "ENTITIES", ""]), "ENDSEC" + nl)


def casos(path):
    """Origin (0, 335), so a drawing point (x, y) is page point (x, 335 - y):
    - a closed LWPOLYLINE of two vertices, (100, 235) and (140, 215);
    - polylines whose points all round onto one pixel: open (200, 135) of
      three vertices, closed (210, 135) of two, and one vertex (220, 135);
    - an elliptical arc (start and end parameters 0.5 and 2.5) and two whole
      ellipses (0 to 2 pi, and 1 to 1 + 2 pi);
    - arcs of radius 1.25 to 1.4 at (20 + 10 k, 35 + 10 j), every start in
      steps of 45 degrees and sweeps of 90, 200 and 300 degrees;
    - 300-degree arcs of radius 4.5 at (300 + 12 k, 35), starting every 15
      degrees."""
    doc = new_doc("R2000")
    doc.header["$UCSORG"] = (0, 335, 0)
    msp = doc.modelspace()
    msp.add_lwpolyline([(100, 235), (140, 215)], close=True)
    msp.add_lwpolyline([(200.2, 135.1), (200.4, 134.8), (199.9, 135.3)])
    msp.add_lwpolyline([(210.2, 135.1), (210.4, 134.8)], close=True)
    msp.add_lwpolyline([(220, 135)])
    msp.add_ellipse((300, 235), major_axis=(40, 10), ratio=0.5, start_param=0.5, end_param=2.5)
    msp.add_ellipse((300, 135), major_axis=(40, 10), ratio=0.5)
    msp.add_ellipse((400, 235), major_axis=(40, 0), ratio=0.25, start_param=1.0, end_param=1.0 + 2 * math.pi)
    k = 0
    for r in (1.25, 1.3, 1.35, 1.4):
        for sweep in (90, 200, 300):
            for start in range(0, 360, 45):
                msp.add_arc((20 + 10 * (k % 40), 35 + 10 * (k // 40)), r, start, (start + sweep) % 360)
                k += 1
    for i, start in enumerate(range(0, 360, 15)):
        msp.add_arc((300 + 12 * i, 35), 4.5, start, (start + 300) % 360)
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
    for i in range(24):
        version = "R12" if i >= 20 else "R2018" if i == 7 else "R2000"
        path = os.path.join(folder, "%02d.dxf" % i)
        drawing(rnd, version, path, version == "R2018")
        oracle(path, os.path.join(folder, "%02d.txt" % i))
    seed = rnd.randint(0, 1 << 30)
    for version in ("R12", "R2000"):
        name = "gemelo_" + version.lower()
        twin(seed, version, os.path.join(folder, name + ".dxf"))
        oracle(os.path.join(folder, name + ".dxf"), os.path.join(folder, name + ".txt"))
    many_lines(rnd.randint(0, 1 << 30), os.path.join(folder, "lineas_r12.dxf"), 2000)
    oracle(os.path.join(folder, "lineas_r12.dxf"), os.path.join(folder, "lineas_r12.txt"))
    for version in ("r12", "r2000"):
        sin_relleno(os.path.join(folder, "gemelo_%s.dxf" % version),
                    os.path.join(folder, "gemelo_%s_sin_relleno.dxf" % version))
    sin_parte(folder)
    casos(os.path.join(folder, "casos.dxf"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
