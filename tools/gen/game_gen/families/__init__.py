"""One module per table family. A module here defines ORDER (a number: lower runs first) and
build(ctx); families that read what others registered (gifts, pools) take a higher ORDER. A new
family is a new file: nothing else needs an edit."""

import importlib
import os
import pkgutil


def discover():
    here = os.path.dirname(__file__)
    modules = []
    for info in pkgutil.iter_modules([here]):
        module = importlib.import_module(__name__ + "." + info.name)
        if not hasattr(module, "build"):
            continue
        modules.append(module)
    return sorted(modules, key=lambda m: (getattr(m, "ORDER", 100), m.__name__))
