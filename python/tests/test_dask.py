"""mppfilter.dask on a distributed LocalCluster of four worker processes,
over a folder of copies of the real schedules with a damaged and a
protected file among them: the same tasks frame as reading the files one
by one, and the files that fail as rows of the failures frame."""
import os
import shutil

import pandas as pd
import pytest

import mppfilter

from conftest import EXAMPLES, corpus_files

distributed = pytest.importorskip("distributed")
import mppfilter.dask  # noqa: E402


@pytest.fixture(scope="module")
def archive(tmp_path_factory):
    files = [f for f in corpus_files()]
    if not files:
        pytest.skip("no corpus")
    folder = tmp_path_factory.mktemp("archive")
    for copy in range(2):
        for path in files + [os.path.join(EXAMPLES, "sample2000.mpp")]:
            shutil.copy(path, folder / ("%d-%s" % (copy, os.path.basename(path))))
    data = open(os.path.join(EXAMPLES, "sample98.mpp"), "rb").read()
    (folder / "cut-short.mpp").write_bytes(data[: len(data) // 2])
    return str(folder)


def one_by_one(folder, columns):
    frames, failed = [], []
    for path in sorted(os.path.join(folder, n) for n in os.listdir(folder)):
        try:
            frame = mppfilter.read(path).to_pandas("tasks", columns)
        except mppfilter.MppError:
            failed.append(path)
            continue
        frame.insert(0, "file", path)
        frames.append(frame)
    return pd.concat(frames, ignore_index=True), failed


def test_a_cluster_reads_what_one_by_one_reading_does(archive):
    columns = ["ID", "Task Name", "Start", "Duration", "Critical", "Priority", "Unique ID Predecessors"]
    with distributed.LocalCluster(n_workers=4, threads_per_worker=1, processes=True,
                                  dashboard_address=None) as cluster, distributed.Client(cluster) as client:
        data, failures = mppfilter.dask.read_mpp(archive, section="tasks", columns=columns,
                                                 files_per_partition=5, return_failures=True)
        assert list(data.columns) == ["file"] + columns  # known before anything is read
        data, failures = client.persist([data, failures])
        distributed.wait([data, failures])
        held_by = {worker for workers in client.who_has(data).values() for worker in workers}
        assert len(held_by) > 1, "the partitions were read on one worker"
        got, failed = client.compute([data, failures], sync=True)
    want, want_failed = one_by_one(archive, columns)
    got = got.sort_values(["file"], kind="stable").reset_index(drop=True)
    want = want.sort_values(["file"], kind="stable").reset_index(drop=True)
    pd.testing.assert_frame_equal(got, want)
    assert sorted(failed["file"]) == sorted(want_failed)
    by_file = dict(zip(failed["file"].map(os.path.basename), failed["error"]))
    assert by_file["0-legacy__readpassword9.mpp"] == "ProtectedError"
    assert by_file["cut-short.mpp"] == "DamagedError"
    assert by_file["0-mpp12header.mpp"] == "LaterVersionError"


def test_the_meta_comes_from_the_field_table_alone(tmp_path):
    frame = mppfilter.dask.read_mpp([str(tmp_path / "none-yet.mpp")], section="resources")
    meta = mppfilter.read(os.path.join(EXAMPLES, "sample2000.mpp")).to_pandas("resources")
    assert list(frame.columns) == ["file"] + list(meta.columns)
    assert list(frame.dtypes)[1:] == list(meta.dtypes)
