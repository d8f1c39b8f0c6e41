#!/usr/bin/python3
"""What the Python package costs: read(...).to_pandas("tasks") of a
generated schedule against mppdump --format csv --section tasks of the same
file, run in turns; and mppfilter.dask.read_mpp over many real-sized files
on a dask.distributed LocalCluster of 1, 2, 4 and 8 worker processes.

    PYTHONPATH=BUILD/python /usr/bin/python3 bench/python_bench.py BUILD [--tasks N] [--files N] [--repeat N]

BUILD is a Release build (its mppdump, tools/make_large and python/). The
files for the cluster are copies of the corpus's readable schedules
(../shared/corpus), or generated schedules of 300 tasks, 30 resources and
600 assignments where the corpus is absent."""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def seconds(action):
    start = time.perf_counter()
    action()
    return time.perf_counter() - start


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build")
    parser.add_argument("--tasks", type=int, default=100000)
    parser.add_argument("--files", type=int, default=2000)
    parser.add_argument("--repeat", type=int, default=3)
    parser.add_argument("--workers", default="1,2,4,8")
    options = parser.parse_args()
    import mppfilter
    import mppfilter.dask
    import distributed

    mppdump = os.path.join(options.build, "converter", "mppdump")
    make_large = os.path.join(options.build, "tools", "make_large")
    work = tempfile.mkdtemp(prefix="python-bench-")
    try:
        print("python_bench %s, %d cores, load %s" % (time.strftime("%Y-%m-%d %H:%M %Z"), os.cpu_count(),
                                                     " ".join(open("/proc/loadavg").read().split()[:3])))
        print()
        print("| ver | tasks | read + to_pandas s | csv s | ratio |")
        print("|---|---|---|---|---|")
        for version in ("98", "2000"):
            path = os.path.join(work, "tasks-%s.mpp" % version)
            subprocess.run([make_large, version, "tasks", str(options.tasks), path], check=True, capture_output=True)
            ours, csv, ratios = [], [], []
            for _ in range(options.repeat):
                a = seconds(lambda: mppfilter.read(path).to_pandas("tasks"))
                b = seconds(lambda: subprocess.run([mppdump, "--format", "csv", "--section", "tasks", path],
                                                   stdout=subprocess.DEVNULL, check=True))
                ours.append(a), csv.append(b), ratios.append(a / b)
            print("| %s | %d | %.3f | %.3f | %.2f |" % (version, options.tasks, statistics.median(ours),
                                                     statistics.median(csv), statistics.median(ratios)))
        corpus = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "..", "shared", "corpus")
        sources = []
        if os.path.isdir(corpus):
            for name in sorted(os.listdir(corpus)):
                path = os.path.join(corpus, name)
                if name.endswith(".mpp"):
                    try:
                        mppfilter.read(path)
                        sources.append(path)
                    except mppfilter.MppError:
                        pass
        if not sources:
            path = os.path.join(work, "whole.mpp")
            subprocess.run([make_large, "2000", "whole", "300", "30", "600", path], check=True, capture_output=True)
            sources = [path]
        folder = os.path.join(work, "archive")
        os.makedirs(folder)
        for i in range(options.files):
            shutil.copy(sources[i % len(sources)], os.path.join(folder, "%05d.mpp" % i))
        rows = sum(len(mppfilter.read(p).tasks) for p in sources) * options.files // len(sources)
        print()
        print("%d files (copies of %d schedules, about %d tasks), read_mpp(section=\"tasks\"), "
              "files_per_partition=20:" % (options.files, len(sources), rows))
        print()
        print("| workers | seconds | speed-up |")
        print("|---|---|---|")
        first = None
        for workers in (int(w) for w in options.workers.split(",")):
            with distributed.LocalCluster(n_workers=workers, threads_per_worker=1, processes=True,
                                          dashboard_address=None) as cluster, distributed.Client(cluster) as client:
                frame = mppfilter.dask.read_mpp(folder, section="tasks", files_per_partition=20)
                client.compute(frame.head(1, npartitions=1), sync=True)  # workers warmed up
                times = [seconds(lambda: client.compute(frame.shape[0], sync=True)) for _ in range(options.repeat)]
            t = statistics.median(times)
            first = first or t
            print("| %d | %.2f | %.2f |" % (workers, t, first / t))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
