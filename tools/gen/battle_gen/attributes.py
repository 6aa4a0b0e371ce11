"""The attribute table: ids 1 to 44 with names, weights and screen groups."""

from . import common

KEYS = ["id", "name", "comment", "method", "suffix", "power_param", "attr_type", "percent"]


def build(out):
    # The suffixes are named keys ("POINT", "PERCENT", "LEVEL") of the app's own texts.
    t = out.table("attr", KEYS)
    for row in common.read_tsv("attributes.tsv"):
        aid, name, comment, method, suffix, weight, group, percent = row
        t.add(id=aid, name=out.tr("100a" + aid, name), comment=comment, method=method,
              suffix=suffix, power_param=weight, attr_type=group, percent=percent)
