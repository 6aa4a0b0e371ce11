"""Draws and synthesises the client's stand-in art and sound from the data tables."""
