"""A count of passed and failed checks for the end-to-end drivers, closing with the line ctest's
readers look for."""


class Tally:
    def __init__(self):
        self.checks = 0
        self.failures = 0

    def check(self, ok, what):
        self.checks += 1
        if not ok:
            self.failures += 1
            print("FAIL", what)

    def close(self):
        print(f"{self.checks - self.failures} passed, {self.failures} failed")
        return 1 if self.failures else 0


def run_with_work_folder(run_all):
    """Calls run_all(EXE, WORKDIR) from the command line `EXE [WORKDIR]`; without WORKDIR, in a
    temporary folder of this run alone."""
    import sys
    import tempfile
    exe = sys.argv[1]
    if len(sys.argv) < 3:
        with tempfile.TemporaryDirectory(prefix="mb-e2e-") as tmp:
            return run_all(exe, tmp)
    return run_all(exe, sys.argv[2])
