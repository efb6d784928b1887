#!/usr/bin/env python3
"""Writes the editor's own small SVG icons (menu, toolbar and widget-tool
pictures not taken from the Tango set) into Pictaro15/mainwindow/iconos/.
Run it again after changing a drawing here; the SVGs are committed."""
import os
import sys

OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(__file__), "..", "..", "Pictaro15", "mainwindow", "iconos")

INK = "#2e3436"
BLUE = "#3465a4"
LBLUE = "#729fcf"
RED = "#cc0000"
GREEN = "#4e9a06"
ORANGE = "#f57900"
GREY = "#888a85"
PAPER = "#ffffff"


def svg(body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="22" height="22" viewBox="0 0 22 22">'
            + body + "</svg>\n")


def rect(x, y, w, h, fill=LBLUE, stroke=BLUE, sw=1):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{fill}" stroke="{stroke}" stroke-width="{sw}"/>'


def line(x1, y1, x2, y2, c=INK, sw=1.5, dash=None):
    d = f' stroke-dasharray="{dash}"' if dash else ""
    return f'<line x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}" stroke="{c}" stroke-width="{sw}"{d}/>'


def poly(points, fill="none", stroke=INK, sw=1.5):
    p = " ".join(f"{x},{y}" for x, y in points)
    return f'<polygon points="{p}" fill="{fill}" stroke="{stroke}" stroke-width="{sw}"/>'


def polyline(points, stroke=INK, sw=1.5):
    p = " ".join(f"{x},{y}" for x, y in points)
    return f'<polyline points="{p}" fill="none" stroke="{stroke}" stroke-width="{sw}"/>'


def text(x, y, t, size=8, c=INK, weight="bold"):
    return (f'<text x="{x}" y="{y}" font-family="sans-serif" font-size="{size}" font-weight="{weight}" '
            f'fill="{c}" text-anchor="middle">{t}</text>')


def circle(cx, cy, r, fill="none", stroke=INK, sw=1.5):
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}" stroke="{stroke}" stroke-width="{sw}"/>'


def page(badge=""):
    body = poly([(4, 2), (14, 2), (18, 6), (18, 20), (4, 20)], fill=PAPER, stroke=GREY, sw=1)
    body += polyline([(14, 2), (14, 6), (18, 6)], stroke=GREY, sw=1)
    if badge:
        body += text(11, 16, badge, size=6, c=BLUE)
    return body


def arrow_h(x1, x2, y, c=RED):
    d = 2 if x2 > x1 else -2
    return line(x1, y, x2, y, c) + polyline([(x2 - 2 * d, y - 2.5), (x2, y), (x2 - 2 * d, y + 2.5)], c)


def arrow_v(y1, y2, x, c=RED):
    d = 2 if y2 > y1 else -2
    return line(x, y1, x, y2, c) + polyline([(x - 2.5, y2 - 2 * d), (x, y2), (x + 2.5, y2 - 2 * d)], c)


def magnifier(sign):
    b = circle(9, 9, 6, fill=PAPER) + line(13.5, 13.5, 20, 20, INK, 3)
    b += line(6, 9, 12, 9, INK, 2)
    if sign == "+":
        b += line(9, 6, 9, 12, INK, 2)
    return b


ICONS = {
    "NuevoSim": page("SIM"),
    "NuevoWGD": page("WGD"),
    "Seleccionar": rect(2.5, 2.5, 17, 17, fill="none", stroke=INK, sw=1) + rect(5, 5, 5, 5) + rect(12, 11, 6, 6),
    "Guardarbmp": rect(2.5, 4.5, 17, 13, fill=PAPER, stroke=GREY) + poly([(4, 16), (9, 9), (13, 14), (15, 12), (18, 16)], fill=GREEN, stroke=GREEN, sw=1) + circle(15, 8, 1.8, fill=ORANGE, stroke=ORANGE, sw=1),
    "BuscarSig": circle(8, 8, 5, fill=PAPER) + line(11.5, 11.5, 15, 15, INK, 2.5) + arrow_h(12, 21, 19, BLUE),
    "AlinearIZQ": line(3, 2, 3, 20, RED) + rect(4.5, 4.5, 13, 5) + rect(4.5, 12.5, 8, 5),
    "AlinearCENTRO": line(11, 2, 11, 20, RED) + rect(4.5, 4.5, 13, 5) + rect(7.5, 12.5, 7, 5),
    "AlinearDCHA": line(19, 2, 19, 20, RED) + rect(4.5, 4.5, 13, 5) + rect(9.5, 12.5, 8, 5),
    "AlinearSUP": line(2, 3, 20, 3, RED) + rect(4.5, 4.5, 5, 13) + rect(12.5, 4.5, 5, 8),
    "AlinearMEDIO": line(2, 11, 20, 11, RED) + rect(4.5, 4.5, 5, 13) + rect(12.5, 7.5, 5, 7),
    "AlinearINF": line(2, 19, 20, 19, RED) + rect(4.5, 4.5, 5, 13) + rect(12.5, 9.5, 5, 8),
    "AjustarREJ": "".join(circle(x, y, 0.6, fill=GREY, stroke=GREY, sw=0.5) for x in (3, 8, 13, 18) for y in (3, 8, 13, 18)) + rect(8, 8, 5, 5) + line(3, 3, 7.5, 7.5, RED, 1),
    "TamAncho": rect(3.5, 3.5, 15, 5) + rect(3.5, 13.5, 15, 5) + arrow_h(8, 19, 11) + arrow_h(14, 3, 11),
    "TamAlto": rect(3.5, 3.5, 5, 15) + rect(13.5, 3.5, 5, 15) + arrow_v(8, 19, 11) + arrow_v(14, 3, 11),
    "AjustarTAMRej": "".join(circle(x, y, 0.6, fill=GREY, stroke=GREY, sw=0.5) for x in (3, 8, 13, 18) for y in (3, 8, 13, 18)) + rect(3, 8, 15, 10),
    "EspHIgualar": rect(2.5, 6.5, 4, 9) + rect(9.5, 6.5, 4, 9) + rect(16.5, 6.5, 4, 9) + line(7, 19, 9, 19, RED) + line(14, 19, 16, 19, RED),
    "EspHAumentar": rect(1.5, 6.5, 4, 9) + rect(16.5, 6.5, 4, 9) + arrow_h(8, 14, 11) + line(7, 8, 7, 14, RED, 1),
    "EspHDisminuir": rect(1.5, 6.5, 4, 9) + rect(16.5, 6.5, 4, 9) + arrow_h(14, 8, 11) + line(15, 8, 15, 14, RED, 1),
    "EspHQuitar": rect(5.5, 6.5, 5, 9) + rect(10.5, 6.5, 5, 9) + line(8, 2, 13, 5, RED) + line(13, 2, 8, 5, RED),
    "EspVIgualar": rect(6.5, 2.5, 9, 4) + rect(6.5, 9.5, 9, 4) + rect(6.5, 16.5, 9, 4) + line(19, 7, 19, 9, RED) + line(19, 14, 19, 16, RED),
    "EspVAumentar": rect(6.5, 1.5, 9, 4) + rect(6.5, 16.5, 9, 4) + arrow_v(8, 14, 11) + line(8, 7, 14, 7, RED, 1),
    "EspVDisminuir": rect(6.5, 1.5, 9, 4) + rect(6.5, 16.5, 9, 4) + arrow_v(14, 8, 11) + line(8, 15, 14, 15, RED, 1),
    "EspVQuitar": rect(6.5, 5.5, 9, 5) + rect(6.5, 10.5, 9, 5) + line(2, 8, 5, 13, RED) + line(2, 13, 5, 8, RED),
    "CentrarH": rect(1.5, 3.5, 19, 15, fill=PAPER, stroke=GREY) + rect(7.5, 8.5, 7, 5) + line(11, 3, 11, 19, RED, 1, "2,1"),
    "CentrarV": rect(1.5, 3.5, 19, 15, fill=PAPER, stroke=GREY) + rect(7.5, 8.5, 7, 5) + line(1, 11, 21, 11, RED, 1, "2,1"),
    "TraerFrente": rect(2.5, 2.5, 10, 10, fill=PAPER, stroke=GREY) + rect(8.5, 8.5, 11, 11, fill=LBLUE, stroke=BLUE),
    "EnviarFondo": rect(8.5, 8.5, 11, 11, fill=PAPER, stroke=GREY) + rect(2.5, 2.5, 10, 10, fill=LBLUE, stroke=BLUE),
    "Escala": rect(2.5, 9.5, 9, 9, fill=PAPER, stroke=GREY) + rect(2.5, 3.5, 15, 15, fill="none", stroke=BLUE) + arrow_h(8, 19, 5, RED),
    "Rotar": '<path d="M 17 11 A 6 6 0 1 1 11 5" fill="none" stroke="#2e3436" stroke-width="2"/>' + poly([(10, 1.5), (14.5, 5), (10, 8.5)], fill=RED, stroke=RED, sw=1),
    "Z+": magnifier("+"),
    "Z-": magnifier("-"),
    "Empaquetar": poly([(3, 7), (11, 3), (19, 7), (19, 17), (11, 21), (3, 17)], fill="#e9b96e", stroke="#8f5902", sw=1) + polyline([(3, 7), (11, 11), (19, 7)], "#8f5902", 1) + line(11, 11, 11, 21, "#8f5902", 1),
    "IDWidget": rect(2.5, 5.5, 17, 11, fill="#ffffc0", stroke=INK) + text(11, 14, "ID", size=8),
    "InteliSel": line(2, 11, 20, 11, GREY, 1) + line(11, 2, 11, 20, GREY, 1) + rect(8.5, 8.5, 5, 5, fill="none", stroke=RED, sw=1.5) + circle(11, 11, 1.2, fill=RED, stroke=RED, sw=0.5),
    "Dxf": page() + text(11, 15, "DXF", size=6, c=RED),
    "CerrarPol": poly([(3, 17), (6, 5), (15, 3), (19, 14)], fill="none", stroke=INK) + line(3, 17, 19, 14, RED, 2),
    # Widget tools: 0 select, 1 title, 2 static, 3 value, 4 button, 5 set of buttons,
    # 6 multistatic, 7 LED bar, 8 window, 9 text, 10 text editor, 11 list.
    "W0": poly([(5, 2), (5, 17), (9, 13), (12, 20), (14, 19), (11, 12), (16, 12)], fill=PAPER, stroke=INK, sw=1.2),
    "W1": rect(1.5, 5.5, 19, 11, fill=BLUE, stroke=INK) + text(11, 14, "T", size=9, c=PAPER),
    "W2": rect(1.5, 5.5, 19, 11, fill=PAPER, stroke=GREY) + text(11, 14, "Abc", size=7),
    "W3": rect(1.5, 5.5, 19, 11, fill=PAPER, stroke=INK) + text(11, 14, "123", size=7, c=BLUE),
    "W4": rect(2.5, 5.5, 17, 11, fill="#d3d7cf", stroke=INK) + line(3, 16, 19, 16, GREY, 2) + line(19, 6, 19, 16, GREY, 2),
    "W5": rect(1.5, 2.5, 19, 17, fill="none", stroke=GREY) + rect(4.5, 5.5, 13, 4, fill="#d3d7cf", stroke=INK) + rect(4.5, 12.5, 13, 4, fill="#d3d7cf", stroke=INK),
    "W6": rect(3.5, 6.5, 15, 11, fill=PAPER, stroke=GREY) + rect(1.5, 3.5, 15, 11, fill=PAPER, stroke=INK) + text(9, 12, "1/n", size=6),
    "W7": "".join(rect(2.5 + 3.5 * i, 6.5, 2.5, 9, fill=(GREEN if i < 3 else "#d3d7cf"), stroke=INK, sw=0.8) for i in range(5)),
    "W8": rect(1.5, 2.5, 19, 17, fill=PAPER, stroke=INK) + rect(1.5, 2.5, 19, 4, fill=BLUE, stroke=INK),
    "W9": text(11, 16, "A", size=14, c=INK),
    "W10": rect(1.5, 2.5, 19, 17, fill=PAPER, stroke=INK) + line(4, 7, 17, 7, GREY, 1) + line(4, 11, 17, 11, GREY, 1) + line(4, 15, 11, 15, GREY, 1) + line(12, 13, 12, 17, INK, 1),
    "W11": rect(1.5, 2.5, 19, 17, fill=PAPER, stroke=INK) + rect(2, 7, 18, 4, fill=LBLUE, stroke="none", sw=0) + line(4, 5, 16, 5, GREY, 1) + line(4, 9, 16, 9, INK, 1) + line(4, 13, 16, 13, GREY, 1) + line(4, 17, 16, 17, GREY, 1),
}


def nombre_archivo(clave):
    return clave.replace("+", "mas").replace("-", "menos") + ".svg"


def main():
    os.makedirs(OUT, exist_ok=True)
    for clave, body in ICONS.items():
        with open(os.path.join(OUT, nombre_archivo(clave)), "w", encoding="utf-8") as f:
            f.write(svg(body))


if __name__ == "__main__":
    main()
