"""Runs every table family once and gives back the context that holds their tables."""

from . import context, families

_cached = None


def run():
    ctx = context.Context()
    for module in families.discover():
        module.build(ctx)
    ctx.finish()
    return ctx


def shared():
    """One build per process, for the battle generator's item rows."""
    global _cached
    if _cached is None:
        _cached = run()
    return _cached


def item_links():
    """Item id -> the item cells that other tables decide (drop stages, special sources, box gifts)."""
    return shared().item_links
