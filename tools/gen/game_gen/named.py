"""What the gift and pool registries share: ids that other tables name, checked once every family
has built."""


class Named:
    KIND = "ids"

    def __init__(self):
        self.named = []  # (id, who names it)

    def known(self, key):
        raise NotImplementedError

    def name(self, key, where):
        """Records that a table or setting names this id; check_named fails for one nobody added."""
        self.named.append((key, where))
        return key

    def check_named(self):
        missing = ["%s (%s)" % (k, w) for k, w in self.named if not self.known(k)]
        if missing:
            raise ValueError("%s named but not given: %s" % (self.KIND, ", ".join(missing)))
