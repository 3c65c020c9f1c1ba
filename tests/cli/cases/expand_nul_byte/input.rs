format_description!(b"[hour]\0\xff")
