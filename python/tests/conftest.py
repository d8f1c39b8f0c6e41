"""What the package's tests read: the build's mppdump (MPPDUMP) to compare
with, tools/make_large (MPP_MAKE_LARGE) for a large schedule, the bundled
samples and the real schedules of ../shared/corpus (MPP_CORPUS; the tests
that need them are skipped without them)."""
import json
import os
import subprocess

import pytest

REPOSITORY = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
EXAMPLES = os.path.join(REPOSITORY, "examples")
CORPUS = os.environ.get("MPP_CORPUS", os.path.join(REPOSITORY, "..", "shared", "corpus"))


def corpus_files():
    if not os.path.isdir(CORPUS):
        return []
    return sorted(os.path.join(CORPUS, n) for n in os.listdir(CORPUS) if n.endswith(".mpp"))


@pytest.fixture(scope="session")
def mppdump():
    path = os.environ.get("MPPDUMP")
    if not path or not os.access(path, os.X_OK):
        pytest.skip("no mppdump (MPPDUMP)")
    return path


@pytest.fixture(scope="session")
def corpus():
    if not corpus_files():
        pytest.skip("no corpus at " + CORPUS)
    return CORPUS


def dump_json(mppdump, path):
    """mppdump's exit status and, for a file read, its JSON."""
    run = subprocess.run([mppdump, "--format", "json", path], capture_output=True)
    return run.returncode, json.loads(run.stdout) if run.returncode in (0, 10) else None


@pytest.fixture(scope="session")
def large_schedule(tmp_path_factory):
    """A generated Project 2000 schedule of 100,000 tasks."""
    tool = os.environ.get("MPP_MAKE_LARGE")
    if not tool:
        pytest.skip("no make_large (MPP_MAKE_LARGE)")
    path = str(tmp_path_factory.mktemp("large") / "tasks-100000.mpp")
    subprocess.run([tool, "2000", "tasks", "100000", path], check=True, capture_output=True)
    return path
