"""Merges every translations/*.tsv (lines "key<TAB>text") and the generators' own texts into one table."""

import glob
import os


class DuplicateKey(Exception):
    pass


def read_tsv(path):
    entries = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n").rstrip("\r")
            if not line or line.startswith("#"):
                continue
            if "\t" not in line:
                raise ValueError(f"{path}:{number}: no tab between key and text")
            key, text = line.split("\t", 1)
            if not key:
                raise ValueError(f"{path}:{number}: empty key")
            entries.append((key, text, f"{os.path.basename(path)}:{number}"))
    return entries


def merge(tsv_dir, generated):
    """generated: list of (source name, [(key, text)]). Returns rows in order; fails on a repeated key."""
    entries = []
    for path in sorted(glob.glob(os.path.join(tsv_dir, "*.tsv"))):
        entries += read_tsv(path)
    for source, pairs in generated:
        entries += [(k, t, source) for k, t in pairs]
    seen = {}
    rows = []
    for key, text, where in entries:
        if key in seen:
            raise DuplicateKey(f"translation key {key!r} in {seen[key]} and {where}")
        seen[key] = where
        rows.append([key, text])
    return rows
