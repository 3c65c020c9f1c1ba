format_description!(r"[hour]
[minute]
")
