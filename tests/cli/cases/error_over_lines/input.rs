/* start */ kairo::macros::date!(
	// nothing here
);
