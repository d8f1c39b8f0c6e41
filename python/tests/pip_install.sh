#!/usr/bin/env bash
# pip installs the package into a virtual environment of Debian's python3
# made with --system-site-packages, offline (--no-index: numpy and pandas
# come from Debian's packages), and the installed package reads a sample
# from a folder where the build tree's package is not importable.
#     pip_install.sh WORK_DIR
set -euo pipefail
source=$(cd "$(dirname "$0")/../.." && pwd)
work=$1
rm -rf "$work"
mkdir -p "$work"
/usr/bin/python3 -m venv --system-site-packages "$work/env"
unset PYTHONPATH
"$work/env/bin/pip" install --no-index --quiet "$source/python"
cd "$work"
"$work/env/bin/python" - "$source/examples/sample2000.mpp" <<'PY'
import os
import sys

import mppfilter

assert os.path.dirname(mppfilter.__file__).startswith(sys.prefix), mppfilter.__file__
tasks = mppfilter.read(sys.argv[1]).to_pandas("tasks")
assert len(tasks) == 8 and str(tasks["Start"].dtype) == "datetime64[ns]", tasks.dtypes
print("installed in", sys.prefix, "and read", len(tasks), "tasks")
PY
