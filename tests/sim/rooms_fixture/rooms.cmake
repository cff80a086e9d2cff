# Two rooms, `high` above `low`: the one include of low/below.h runs upward.
set(KESTRANE_SIM_ROOMS low high)
set(KESTRANE_SIM_USES_low "")
set(KESTRANE_SIM_USES_high low)
