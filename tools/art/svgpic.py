"""The small SVG drawing helper the art generators share (flat shapes with the dark outline of ART.md)."""

OUT = "#2b1d14"
WHITE = "#ffffff"


class Pic:
    """One SVG picture; coordinates in pixels (100 per world unit), y down."""

    def __init__(self, w, h, stroke=None):
        self.w, self.h = w, h
        # Outline weight: about 3 % of the object's height, never thinner than 3 px, unless given.
        self.sw = stroke if stroke else max(3.0, round(0.03 * h, 1))
        self.defs = []
        self.parts = []

    def add(self, s):
        self.parts.append(s)
        return self

    def _style(self, fill, stroke, sw, extra):
        st = ' fill="%s"' % fill
        if stroke:
            st += ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (
                stroke, sw if sw is not None else self.sw)
        return st + extra

    def rect(self, x, y, w, h, fill, rx=0, stroke=OUT, sw=None, extra=""):
        return self.add('<rect x="%g" y="%g" width="%g" height="%g" rx="%g"%s/>' % (
            x, y, w, h, rx, self._style(fill, stroke, sw, extra)))

    def circle(self, cx, cy, r, fill, stroke=OUT, sw=None, extra=""):
        return self.add('<circle cx="%g" cy="%g" r="%g"%s/>' % (cx, cy, r, self._style(fill, stroke, sw, extra)))

    def ellipse(self, cx, cy, rx, ry, fill, stroke=OUT, sw=None, extra=""):
        return self.add('<ellipse cx="%g" cy="%g" rx="%g" ry="%g"%s/>' % (
            cx, cy, rx, ry, self._style(fill, stroke, sw, extra)))

    def path(self, d, fill, stroke=OUT, sw=None, extra=""):
        return self.add('<path d="%s"%s/>' % (d, self._style(fill, stroke, sw, extra)))

    def line(self, d, color, width, opacity=1.0):
        return self.add('<path d="%s" fill="none" stroke="%s" stroke-width="%g" stroke-linecap="round" '
                        'stroke-linejoin="round" opacity="%g"/>' % (d, color, width, opacity))

    def shine(self, d, width=None, opacity=0.55):
        """The one soft highlight of a shape."""
        return self.line(d, WHITE, width if width else self.sw * 1.2, opacity)

    def shade(self, d, color, opacity=0.45):
        """The one shadow tone of a shape (no outline)."""
        return self.add('<path d="%s" fill="%s" opacity="%g"/>' % (d, color, opacity))

    def gradient(self, gid, top, bottom):
        self.defs.append('<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
                         '<stop offset="1" stop-color="%s"/></linearGradient>' % (gid, top, bottom))

    def svg(self, scale=1.0):
        """The picture; `scale` sets its own size (its world size at 100 px per unit), not the drawing."""
        defs = "<defs>%s</defs>\n  " % "".join(self.defs) if self.defs else ""
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%g" height="%g" viewBox="0 0 %g %g">\n  %s%s\n</svg>\n'
                % (round(self.w * scale, 1), round(self.h * scale, 1), self.w, self.h, defs,
                   "\n  ".join(self.parts)))
