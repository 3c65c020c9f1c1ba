date!()
