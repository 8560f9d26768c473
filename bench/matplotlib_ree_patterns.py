#!/usr/bin/python3
"""The peer of the 5000 REE patterns benchmark: matplotlib (Debian's
python3-matplotlib, the Agg backend) draws the same 5000 chondrite-normalised
patterns as one LineCollection on a logarithmic axis, renders the figure
(the screen picture) and saves it as SVG (the vector file; matplotlib writes
no EMF).  Prints the CPU seconds of that work, its start and imports left
out.  Exits non-zero when matplotlib is not there."""
import sys
import time

try:
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    from matplotlib.collections import LineCollection
except ImportError:
    sys.exit(1)
import io

# The chondrite of the benchmark's table, La to Lu.
CHONDRITE = [0.332, 0.876, 0.112, 0.60, 1, 0.183, 0.0685, 0.252, 0.047, 0.317, 0.070, 0.201, 0.030, 0.207, 0.0325]
SAMPLES = 5000

t = time.process_time()
patterns = []
for s in range(1, SAMPLES + 1):
    line = []
    for k in range(1, 16):
        if s % 7 == 0 and k % 4 == 0:
            continue  # a missing value: the pattern goes straight on
        line.append((k, (30.0 / k + s % 13) / CHONDRITE[k - 1]))
    patterns.append(line)
fig, ax = plt.subplots()
ax.set_yscale("log")
ax.add_collection(LineCollection(patterns, linewidths=1, colors=[f"C{s % 10}" for s in range(SAMPLES)]))
ax.set_xlim(0.5, 15.5)
ax.set_ylim(1, 1000)
ax.set_xticks(range(1, 16))
ax.set_xticklabels(["La", "Ce", "Pr", "Nd", "Pm", "Sm", "Eu", "Gd", "Tb", "Dy", "Ho", "Er", "Tm", "Yb", "Lu"])
fig.canvas.draw()
fig.savefig(io.BytesIO(), format="svg")
plt.close(fig)
print(time.process_time() - t)
