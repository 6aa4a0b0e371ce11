"""The mission book's activity bar, the fill that runs along its dark track."""
from .extras import bar


def make(tables, out):
    out.put("windows/main_bottom/mission_window/progress.png", bar(560, 22, (0.98, 0.74, 0.25), (0.75, 0.45, 0.1)))
