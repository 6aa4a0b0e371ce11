import os
import sys

# The settings rows live with the rule-shaped tables' generator.
_TABLES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tables")
if _TABLES not in sys.path:
    sys.path.append(_TABLES)
