#!/usr/bin/python3
"""Writes the icons of the picture book and the parent gate into resources/ui/, in the flat style of the
other interface art (solid colours, rounded shapes, no text, filters or masks):

  ui/lock.svg    a golden padlock, on locked pictures of the book
  ui/close.svg   a white cross on a red disc, the gate's close button
  ui/delete.svg  a white backspace key, the gate's delete button
  ui/ok.svg      a white tick, the gate's confirm button
  ui/key.svg     a blue rounded key cap, the gate's digit buttons"""
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
UI = os.path.join(ROOT, "resources", "ui")
NS = 'xmlns="http://www.w3.org/2000/svg"'


def svg(body, viewbox="0 0 256 256"):
    return '<svg %s viewBox="%s">%s</svg>\n' % (NS, viewbox, body)


def lock():
    return svg(
        # shackle: a thick rounded arch behind the body
        '<path d="M78 120V86C78 54 100 32 128 32C156 32 178 54 178 86V120" fill="none" stroke="#8a6d3b"'
        ' stroke-width="30" stroke-linecap="round"/>'
        '<path d="M78 120V86C78 54 100 32 128 32C156 32 178 54 178 86V120" fill="none" stroke="#c9ced6"'
        ' stroke-width="18" stroke-linecap="round"/>'
        # body with a darker rim and a shine
        '<rect x="40" y="104" width="176" height="132" rx="28" fill="#c98a12"/>'
        '<rect x="40" y="98" width="176" height="128" rx="28" fill="#ffc533"/>'
        '<rect x="58" y="112" width="140" height="18" rx="9" fill="#ffe08a"/>'
        # keyhole
        '<circle cx="128" cy="158" r="18" fill="#7a4f00"/>'
        '<rect x="120" y="160" width="16" height="40" rx="8" fill="#7a4f00"/>')


def close():
    return svg(
        '<circle cx="128" cy="136" r="112" fill="#c9302c"/>'
        '<circle cx="128" cy="126" r="112" fill="#ff5a52"/>'
        '<path d="M84 82L172 170M172 82L84 170" stroke="#ffffff" stroke-width="30" stroke-linecap="round"/>')


def delete():
    return svg(
        '<path d="M92 50H216C230 50 240 60 240 74V178C240 192 230 202 216 202H92L16 126Z" fill="#ffffff"'
        ' stroke="#ffffff" stroke-width="12" stroke-linejoin="round"/>'
        '<path d="M120 90L184 154M184 90L120 154" stroke="#6b7fa8" stroke-width="24" stroke-linecap="round"/>')


def ok():
    return svg(
        '<path d="M52 132L102 182L204 76" fill="none" stroke="#ffffff" stroke-width="38" stroke-linecap="round"'
        ' stroke-linejoin="round"/>')


def key():
    return svg(
        '<rect x="6" y="14" width="244" height="196" rx="44" fill="#3b7dd8"/>'
        '<rect x="6" y="6" width="244" height="192" rx="44" fill="#6fb1ff"/>'
        '<rect x="30" y="20" width="196" height="24" rx="12" fill="#a9d1ff"/>', "0 0 256 216")


def main():
    for name, make in [("lock", lock), ("close", close), ("delete", delete), ("ok", ok), ("key", key)]:
        with open(os.path.join(UI, name + ".svg"), "w") as f:
            f.write(make())


if __name__ == "__main__":
    main()
