"""The attribute table: ids 1 to 44 with names, weights and screen groups."""

from . import common

KEYS = ["id", "name", "comment", "method", "suffix", "power_param", "attr_type", "percent"]


# The unit suffixes the attribute rows name.
SUFFIXES = {"POINT": "點", "PERCENT": "%", "LEVEL": "級"}


def build(out):
    for key, text in SUFFIXES.items():
        out.tr(key, text)
    t = out.table("attr", KEYS)
    for row in common.read_tsv("attributes.tsv"):
        aid, name, comment, method, suffix, weight, group, percent = row
        t.add(id=aid, name=out.tr("100a" + aid, name), comment=comment, method=method,
              suffix=suffix, power_param=weight, attr_type=group, percent=percent)
