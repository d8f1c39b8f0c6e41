"""Builds the mppfilter package with the project's CMake build: the native
module, the host and the filter are built from the source tree this folder
is part of and put into the package, which finds them beside itself.

    python3 -m venv --system-site-packages env && env/bin/pip install ./python

Needs what scripts/install-deps installs (g++, cmake, ninja, libgsf,
pybind11, Python's headers); numpy and pandas (and dask, distributed for
mppfilter.dask) come from Debian's packages."""
import glob
import os
import shutil
import subprocess
import sys

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(HERE)


class CMakeBuild(build_ext):
    """Builds the native module with CMake instead of compiling it here."""

    def build_extension(self, ext):
        build = os.path.join(os.path.abspath(self.build_temp), "cmake")
        os.makedirs(build, exist_ok=True)
        subprocess.check_call(["cmake", "-S", SOURCE, "-B", build, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release",
                               "-DMPP_BUILD_TESTS=OFF", "-DMPP_BUILD_PYTHON=ON", "-DMPP_MAN_PAGE=OFF",
                               "-DPython_EXECUTABLE=" + sys.executable])
        subprocess.check_call(["cmake", "--build", build, "--target", "mppfilter_python"])
        package = os.path.join(os.path.abspath(self.build_lib), "mppfilter")
        os.makedirs(package, exist_ok=True)
        built = os.path.join(build, "python", "mppfilter")
        copies = glob.glob(os.path.join(built, "_native*.so")) + [os.path.join(built, "fields.json")]
        # The host and the filter, under the names the module and the host load.
        copies += [os.path.join(build, "host", "libmpphost.so.0"), os.path.join(build, "filter", "libmppfilter.so.0")]
        for path in copies:
            shutil.copy2(os.path.realpath(path), os.path.join(package, os.path.basename(path)))
        target = self.get_ext_fullpath(ext.name)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        native = glob.glob(os.path.join(package, "_native*.so"))[0]
        if os.path.abspath(native) != os.path.abspath(target):
            shutil.copy2(native, target)


setup(
    name="mppfilter",
    version="0.1.0",
    description="Microsoft Project 98 and 2000 schedules as Python records and pandas tables",
    packages=["mppfilter"],
    package_dir={"mppfilter": "mppfilter"},
    ext_modules=[Extension("mppfilter._native", sources=[])],
    cmdclass={"build_ext": CMakeBuild},
    install_requires=["numpy", "pandas"],
    extras_require={"dask": ["dask", "distributed"]},
    python_requires=">=3.9",
    zip_safe=False,
)
