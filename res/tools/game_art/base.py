"""Where files go, the tables they are read from, and the writer shared by every maker."""
import hashlib
import json
import os
from pathlib import Path

ROOT = Path(__file__).resolve().parents[3]
RES = ROOT / "res"
TABLES = ROOT / "src" / "data" / "tables"


class Tables:
    def __init__(self, folder=TABLES):
        self.folder = Path(folder)
        self._cache = {}

    def rows(self, name):
        if name not in self._cache:
            data = json.loads((self.folder / f"{name}.json").read_text(encoding="utf-8"))
            keys = data["keys"]
            self._cache[name] = [
                {k: ("" if i >= len(r) else str(r[i])) for i, k in enumerate(keys)} for r in data["rows"]
            ]
        return self._cache[name]

    def translation(self):
        if "_tr" not in self._cache:
            self._cache["_tr"] = {r["name"]: r["translation"] for r in self.rows("translation_zh_tw")}
        return self._cache["_tr"]

    def text(self, key):
        return self.translation().get(key, "")


def paths_of(cell):
    """The file names a cell gives: the whole cell or the parts of a "|" list."""
    return [p for p in cell.split("|") if p]


MANIFEST = "tools/game_art/made_files.txt"


class Output:
    """Collects generated files; writes the changed ones, or in check mode only reports them.

    The manifest lists what the last run made, so a picture drawn by hand is told from one of ours."""

    def __init__(self, check=False, root=RES):
        self.check = check
        self.root = Path(root)
        self.files = {}
        self.stale = []
        manifest = self.root / MANIFEST
        self.owned = set(manifest.read_text().split()) if manifest.exists() else set()

    def check_owned(self, rel):
        return rel.replace("\\", "/") in self.owned

    def finish(self):
        self.put(MANIFEST, "".join(f"{rel}\n" for rel in sorted(self.files)))

    def put(self, rel, data):
        rel = rel.replace("\\", "/")
        if isinstance(data, str):
            data = data.encode("utf-8")
        if rel in self.files:
            if self.files[rel] != data:
                raise ValueError(f"{rel} is made twice with different contents")
            return
        self.files[rel] = data
        path = self.root / rel
        old = path.read_bytes() if path.exists() else None
        if old == data:
            return
        if self.check:
            self.stale.append(rel if old is not None else rel + " (missing)")
            return
        path.parent.mkdir(parents=True, exist_ok=True)
        tmp = path.with_suffix(path.suffix + ".tmp")
        tmp.write_bytes(data)
        os.replace(tmp, path)

    def has(self, rel):
        return rel.replace("\\", "/") in self.files

    def total_bytes(self):
        return sum(len(d) for d in self.files.values())


def seed_of(*parts):
    """A stable number from names, so the same row always gets the same look."""
    h = hashlib.sha256("/".join(str(p) for p in parts).encode("utf-8")).digest()
    return int.from_bytes(h[:8], "big")
